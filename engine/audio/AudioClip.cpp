/*
 * Loads sound clips by resource path and keeps them in one cache for the whole process, failures
 * included as null entries. load() opens the output before it reads a file, because SDL_mixer
 * decodes samples into the format of the open output. ClipLoader is the friend that fills an
 * AudioClip and frees its samples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <map>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace engine::audio {

struct ClipLoader {
  static ClipPtr make(const std::string& path, const std::string& file) {
    ClipPtr clip(new AudioClip());
    clip->path_ = path;
    clip->file_ = file;
    // With the output closed the clip is still made, but with no samples and length 0, so that a
    // silent run has something to play.
    if (isOpen()) {
      Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
      if (!chunk) {
        log::error("audio: cannot decode " + file + " (" + Mix_GetError() + ")");
        return nullptr;
      }
      int rate = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&rate, &format, &channels);
      const int bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8);
      // The samples are already in the output's format, so its rate and frame size apply, not the
      // file's. At 44100 Hz, stereo, 16 bits, a frame is 4 bytes and 176400 bytes last 1 second.
      if (rate > 0 && bytesPerFrame > 0) clip->length_ = double(chunk->alen) / bytesPerFrame / rate;
      clip->chunk_ = chunk;
    }
    return clip;
  }
  static void free(AudioClip& clip) {
    // Samples are freed only while the mixer is open, so the cache has to be cleared before the
    // output closes.
    if (clip.chunk_ && isOpen()) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.chunk_));
    clip.chunk_ = nullptr;
  }
};

AudioClip::~AudioClip() { ClipLoader::free(*this); }

namespace Clips {
namespace {
std::map<std::string, ClipPtr> cache;
int reads = 0;

}  // namespace

ClipPtr load(const std::string& resourcePath) {
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  ensureOpen();
  const std::string file = resourcePath.empty() ? std::string()
                                                : Resources::audioClipFile(resourcePath).value_or(std::string());
  ClipPtr clip;
  if (!file.empty()) {
    ++reads;
    clip = ClipLoader::make(resourcePath, file);
  }  // a missing clip is logged once by Resources
  cache[resourcePath] = clip;  // a missing clip is not looked for again either
  return clip;
}

int diskReads() { return reads; }

void clear() {
  // Drops the cache's references; a clip that a source still holds lives on until that source lets
  // go.
  cache.clear();
  reads = 0;
}
}  // namespace Clips

}  // namespace engine::audio
