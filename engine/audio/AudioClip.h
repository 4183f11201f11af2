#pragma once
// Sound clips by resource path ("Music/click" is <root>/Music/click.wav or
// .ogg in the content roots). A clip is read and decoded once and then kept,
// so playing it again never touches the disk.
#include <memory>
#include <string>

namespace engine::audio {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  double lengthSeconds() const { return length_; }
  // The decoded samples for the mixer (a Mix_Chunk), or null while the
  // output is closed.
  void* chunk() const { return chunk_; }

 private:
  friend struct ClipLoader;
  AudioClip() = default;
  std::string path_, file_;
  double length_ = 0;
  void* chunk_ = nullptr;
};

using ClipPtr = std::shared_ptr<AudioClip>;

namespace Clips {
// The clip at a resource path, from the cache or loaded now; nullptr when no
// such clip exists or it cannot be decoded (logged once per path).
ClipPtr load(const std::string& resourcePath);
// How many clip files have been read from disk since the last clear().
int diskReads();
void clear();
}  // namespace Clips

}  // namespace engine::audio
