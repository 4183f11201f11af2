#pragma once
// Decodes a local video file on a thread of its own into RGBA frames, a few
// ahead of the player. The player takes them on the main thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/PixelImage.h"

struct AVFormatContext;  // FFmpeg's

namespace engine::media {

// What timing alone needs of a clip.
struct ClipTimes {
  int width = 0, height = 0;
  double frameStep = 1.0 / 30;
  long frames = 0;  // of one round
};

struct VideoFrame {
  double time = 0;  // seconds from the start of playback (grows across loops)
  PixelImage pixels;
};

class VideoDecoder {
 public:
  // Starts decoding the local file at once; `loop` starts it over at its end.
  // Without `pictures` nothing is decoded: the frames come at their times,
  // the first a blank picture of the clip's size, the others with empty
  // pixels (a run that draws nothing keeps the clip's timing at the cost of
  // reading its packets).
  VideoDecoder(std::string file, bool loop, bool pictures = true);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The newest decoded frame at or before `time` (older due frames are
  // dropped). Nothing when none is due yet.
  std::optional<VideoFrame> takeDue(double time);
  // The oldest decoded frame, whatever its time.
  std::optional<VideoFrame> takeNext();
  // The time of the oldest decoded frame; nothing while none is ready.
  std::optional<double> nextTime();
  // The file could not be opened or decoded (the reason is logged).
  bool failed() const { return failed_; }
  // Every frame has been decoded and taken (never while looping).
  bool finished();

 private:
  void run();
  std::optional<ClipTimes> readTimes(AVFormatContext& format);
  void playTimes(const ClipTimes& times);
  std::optional<ClipTimes> knownTimes() const;
  void rememberTimes(const ClipTimes& times) const;
  bool push(VideoFrame frame);
  bool roomAhead() const;  // under mutex_

  const std::string file_;
  const bool loop_;
  const bool pictures_;
  std::mutex mutex_;
  std::condition_variable space_;
  std::deque<VideoFrame> frames_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace engine::media
