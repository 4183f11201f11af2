#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine::audio {

struct ClipLoader {
  static ClipPtr make(const std::string& path, const std::string& file) {
    ClipPtr clip(new AudioClip());
    clip->path_ = path;
    clip->file_ = file;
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
      if (rate > 0 && bytesPerFrame > 0) clip->length_ = double(chunk->alen) / bytesPerFrame / rate;
      clip->chunk_ = chunk;
    }
    return clip;
  }
  static void free(AudioClip& clip) {
    if (clip.chunk_ && isOpen()) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.chunk_));
    clip.chunk_ = nullptr;
  }
};

AudioClip::~AudioClip() { ClipLoader::free(*this); }

namespace Clips {
namespace {
std::map<std::string, ClipPtr> cache;
std::set<std::string> reported;
int reads = 0;

// The content roots in lookup order: generated, authored templates, authored.
std::string findFile(const std::string& path) {
  const std::filesystem::path roots[] = {
      std::filesystem::path(PUZZLE_CONTENT_BUILD_DIR),
      std::filesystem::path(PUZZLE_CONTENT_SOURCE_DIR) / "templates",
      std::filesystem::path(PUZZLE_CONTENT_SOURCE_DIR),
  };
  for (const auto& root : roots) {
    for (const char* ext : {".wav", ".ogg"}) {
      std::filesystem::path p = root / (path + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}
}  // namespace

ClipPtr load(const std::string& resourcePath) {
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  ensureOpen();
  // A path may not leave the content roots.
  std::filesystem::path rel(resourcePath);
  bool safe = !resourcePath.empty() && rel.is_relative();
  for (const auto& part : rel) safe = safe && part != "..";
  std::string file = safe ? findFile(resourcePath) : std::string();
  ClipPtr clip;
  if (!file.empty()) {
    ++reads;
    clip = ClipLoader::make(resourcePath, file);
  } else if (reported.insert(resourcePath).second) {
    log::warning("audio: no clip \"" + resourcePath + "\"");
  }
  cache[resourcePath] = clip;  // a missing clip is not looked for again either
  return clip;
}

int diskReads() { return reads; }

void clear() {
  cache.clear();
  reported.clear();
  reads = 0;
}
}  // namespace Clips

}  // namespace engine::audio
