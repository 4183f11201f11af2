#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Due.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace engine::media {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::OpenMedia(const std::string& file, bool play) {
  CloseMedia();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::error("video: no such file " + file);
    emit(Event::Error);
    return false;
  }
  file_ = file;
  // Nobody sees the frames after the first in a run that draws nothing.
  decoder_ = std::make_unique<VideoDecoder>(file, loop, /*pictures=*/!Renderer::drawsNothing());
  clock_ = 0;
  started_ = false;
  endTold_ = false;
  playing_ = play;
  return true;
}

void VideoPlayer::Play() {
  if (decoder_) playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::CloseMedia() {
  decoder_.reset();
  playing_ = false;
}

int VideoPlayer::addListener(Listener listener) {
  int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void VideoPlayer::removeListener(int id) { listeners_.erase(id); }

void VideoPlayer::emit(Event e) {
  auto copy = listeners_;  // a listener may remove itself or open another file
  for (auto& [id, l] : copy)
    if (l) l(e);
}

void VideoPlayer::show(VideoFrame&& frame) {
  if (frame.pixels.empty()) return;  // a frame of timing only: the picture stays
  if (texture_ && texture_->width() == frame.pixels.width() && texture_->height() == frame.pixels.height()) {
    texture_->update(std::move(frame.pixels));
  } else {
    texture_ = Texture::make(std::move(frame.pixels));
  }
  Node* target = display ? display.get() : node();
  if (auto* image = target ? target->getComponent<ui::Image>() : nullptr) {
    if (!image->sprite || image->sprite->texture != texture_) image->sprite = Sprite::fromTexture(texture_);
  }
}

void VideoPlayer::update() {
  if (!decoder_) return;
  if (decoder_->failed()) {
    decoder_.reset();
    playing_ = false;
    emit(Event::Error);
    return;
  }
  if (playing_) clock_ += Time::deltaTime();
  // The first picture shows as soon as it is decoded, even while paused;
  // the clock starts from its time.
  if (!started_) {
    if (auto first = decoder_->takeNext()) {
      clock_ = first->time;
      show(std::move(*first));
      started_ = true;
      emit(Event::Started);
    }
  } else if (auto frame = decoder_->takeDue(clock_)) {
    show(std::move(*frame));
  }
  if (playing_ && started_ && !Time::simulated()) {
    // The window waits for the clip's next picture when nothing else moves
    // (runWindowLoop); a picture still being decoded is looked for next frame.
    const auto next = decoder_->nextTime();
    Due::note(Time::timePrecise() + (next ? std::max(0.0, *next - clock_) : 0.0));
  }
  if (!endTold_ && started_ && decoder_->finished()) {
    endTold_ = true;
    playing_ = false;
    emit(Event::FinishedPlaying);
  }
}

void VideoPlayer::onDestroy() { CloseMedia(); }

}  // namespace engine::media
