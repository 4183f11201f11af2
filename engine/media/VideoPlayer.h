#pragma once
// Plays a local video file into a texture shown by the ui::Image of its
// display node (default: its own node). Decoding runs on a thread of its own
// (VideoDecoder); frames are put on the texture on the main thread, in the
// update of the frame they are due. Playback follows game time while
// playing and holds while paused; no sound.
//
//   auto* p = node->addComponent<engine::media::VideoPlayer>();
//   p->addListener([](VideoPlayer::Event e) { ... });
//   p->OpenMedia(path);   // plays at once when autoPlay
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {
class Texture;
}

namespace engine::media {

class VideoDecoder;
struct VideoFrame;

class VideoPlayer : public Component {
 public:
  enum class Event { Started, FinishedPlaying, Error };
  using Listener = std::function<void(Event)>;

  bool autoPlay = true;
  bool loop = true;
  NodeRef display;  // the node whose Image shows the video; empty: this node

  // Opens a local file (no address of any other kind) and, with autoPlay,
  // plays it. False (and Error to the listeners) when there is no such file.
  bool OpenMedia(const std::string& file, bool autoPlay = true);
  void Play();
  void Pause();
  // Closes the file; the last picture stays on the display.
  void CloseMedia();
  bool IsPlaying() const { return playing_; }
  bool HasMedia() const { return decoder_ != nullptr; }
  const std::string& file() const { return file_; }
  // Seconds of the clip played since it was opened.
  double playTime() const { return clock_; }
  // The frames on show; nullptr before the first one.
  std::shared_ptr<Texture> texture() const { return texture_; }

  int addListener(Listener listener);
  void removeListener(int id);

  VideoPlayer();
  ~VideoPlayer() override;
  void update() override;
  void onDestroy() override;

 private:
  void emit(Event e);
  void show(VideoFrame&& frame);

  std::unique_ptr<VideoDecoder> decoder_;
  std::string file_;
  std::shared_ptr<Texture> texture_;
  double clock_ = 0;
  bool playing_ = false;
  bool started_ = false;
  bool endTold_ = false;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine::media
