#include "engine/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::media {

namespace {
// Frames decoded ahead of the player: enough to ride out a slow frame, small
// enough to keep memory low.
constexpr size_t kAhead = 4;
constexpr size_t kAheadTimingOnly = 128;

std::string avError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
}  // namespace

VideoDecoder::VideoDecoder(std::string file, bool loop, bool pictures)
    : file_(std::move(file)), loop_(loop), pictures_(pictures) {
  thread_ = std::thread([this] { run(); });
}

VideoDecoder::~VideoDecoder() {
  {
    // Under the lock: a decoder thread between its check and its wait would
    // otherwise miss the wake-up and never end.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  space_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// Frames of timing only cost nothing to keep: many are read ahead, and the
// thread is woken again only when half of them were taken, not every frame.
bool VideoDecoder::roomAhead() const {
  return pictures_ ? frames_.size() < kAhead : frames_.size() <= kAheadTimingOnly / 2;
}

std::optional<VideoFrame> VideoDecoder::takeDue(double time) {
  std::optional<VideoFrame> due;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    while (!frames_.empty() && frames_.front().time <= time) {
      due = std::move(frames_.front());
      frames_.pop_front();
    }
    wake = due && roomAhead();
  }
  if (wake) space_.notify_all();
  return due;
}

std::optional<VideoFrame> VideoDecoder::takeNext() {
  std::optional<VideoFrame> next;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (frames_.empty()) return std::nullopt;
    next = std::move(frames_.front());
    frames_.pop_front();
    wake = roomAhead();
  }
  if (wake) space_.notify_all();
  return next;
}

std::optional<double> VideoDecoder::nextTime() {
  std::lock_guard lock(mutex_);
  if (frames_.empty()) return std::nullopt;
  return frames_.front().time;
}

bool VideoDecoder::finished() {
  std::lock_guard lock(mutex_);
  return ended_ && frames_.empty();
}

bool VideoDecoder::push(VideoFrame frame) {
  std::unique_lock lock(mutex_);
  const bool full = frames_.size() >= (pictures_ ? kAhead : kAheadTimingOnly);
  if (full) space_.wait(lock, [this] { return stop_ || roomAhead(); });
  if (stop_) return false;
  frames_.push_back(std::move(frame));
  return true;
}

void VideoDecoder::run() {
  auto fail = [this](const std::string& why) {
    log::error("video: " + file_ + ": " + why);
    failed_ = true;
  };
  if (!pictures_)
    if (auto known = knownTimes()) return playTimes(*known);
  // FFmpeg's own notes would go to standard error; the reasons that matter
  // are logged here.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
  AVFormatContext* rawFormat = nullptr;
  // "file:" keeps FFmpeg from reading the name as an address of another kind.
  const std::string url = "file:" + file_;
  if (int e = avformat_open_input(&rawFormat, url.c_str(), nullptr, nullptr); e < 0)
    return fail("cannot open (" + avError(e) + ")");
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if (int e = avformat_find_stream_info(format.get(), nullptr); e < 0)
    return fail("no stream information (" + avError(e) + ")");
  if (!pictures_) {
    auto times = readTimes(*format);
    if (!times) {
      failed_ = !stop_;
      return;
    }
    rememberTimes(*times);
    return playTimes(*times);
  }
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return fail("no video stream");
  std::unique_ptr<AVCodecContext, CodecCloser> ctx(avcodec_alloc_context3(codec));
  if (!ctx) return fail("out of memory");
  avcodec_parameters_to_context(ctx.get(), format->streams[stream]->codecpar);
  ctx->thread_count = 1;  // the game's own frame loop gets the other cores
  if (int e = avcodec_open2(ctx.get(), codec, nullptr); e < 0) return fail("cannot decode (" + avError(e) + ")");
  if (ctx->width <= 0 || ctx->height <= 0 || ctx->width > 4096 || ctx->height > 4096)
    return fail("unsupported picture size");

  const AVRational base = format->streams[stream]->time_base;
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  std::unique_ptr<SwsContext, ScaleFree> scale;
  double loopOffset = 0, lastTime = 0, frameStep = 1.0 / 30;
  if (AVRational r = format->streams[stream]->avg_frame_rate; r.num > 0 && r.den > 0) frameStep = av_q2d(av_inv_q(r));
  bool anyFrame = false;

  auto emit = [&]() -> bool {
    if (!scale || frame->width != ctx->width || frame->height != ctx->height) {
      scale.reset(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                 frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!scale) {
        fail("cannot convert its pictures");
        return false;
      }
    }
    PixelImage img(frame->width, frame->height);
    uint8_t* dst[4] = {img.data(), nullptr, nullptr, nullptr};
    int dstPitch[4] = {img.pitch(), 0, 0, 0};
    sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, dst, dstPitch);
    std::int64_t pts = frame->best_effort_timestamp;
    double t = pts == AV_NOPTS_VALUE ? lastTime + frameStep : double(pts) * av_q2d(base);
    lastTime = t;
    anyFrame = true;
    return push({loopOffset + t, std::move(img)});
  };
  // Sends the packet (nullptr: drain) and emits every frame it gives.
  auto decode = [&](AVPacket* p) -> bool {
    if (avcodec_send_packet(ctx.get(), p) < 0 && p) return true;  // a damaged packet is skipped
    for (;;) {
      int e = avcodec_receive_frame(ctx.get(), frame.get());
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return true;
      if (e < 0) return true;
      bool kept = emit();
      av_frame_unref(frame.get());
      if (!kept) return false;
    }
  };

  while (!stop_) {
    int e = av_read_frame(format.get(), packet.get());
    if (e >= 0) {
      bool go = packet->stream_index != stream || decode(packet.get());
      av_packet_unref(packet.get());
      if (!go) return;
      continue;
    }
    if (!decode(nullptr)) return;
    if (!anyFrame) return fail("no pictures in it");
    if (!loop_) break;
    // Start over; the new round's times follow on from the last frame.
    loopOffset += lastTime + frameStep;
    avcodec_flush_buffers(ctx.get());
    if (av_seek_frame(format.get(), stream, 0, AVSEEK_FLAG_BACKWARD) < 0) break;
  }
  ended_ = true;
}

// Timing alone: the stream's description gives the picture size and the
// frame rate, and each of its video packets is one frame. Nothing is
// decoded; what a file holds is read once a run (while its size and time
// stay the same), as the promotion's few clips are opened again and again.
namespace {
struct KnownClip {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  ClipTimes times;
};
std::mutex knownMutex;
std::map<std::string, KnownClip>& knownClips() {
  static std::map<std::string, KnownClip> clips;
  return clips;
}
}  // namespace

std::optional<ClipTimes> VideoDecoder::readTimes(AVFormatContext& format) {
  auto fail = [this](const std::string& why) -> std::optional<ClipTimes> {
    log::error("video: " + file_ + ": " + why);
    return std::nullopt;
  };
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return fail("no video stream");
  const AVCodecParameters* par = format.streams[stream]->codecpar;
  if (par->width <= 0 || par->height <= 0 || par->width > 4096 || par->height > 4096)
    return fail("unsupported picture size");
  ClipTimes t;
  t.width = par->width;
  t.height = par->height;
  if (AVRational r = format.streams[stream]->avg_frame_rate; r.num > 0 && r.den > 0) t.frameStep = av_q2d(av_inv_q(r));
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  while (!stop_ && av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index == stream) ++t.frames;
    av_packet_unref(packet.get());
  }
  if (stop_) return std::nullopt;
  if (t.frames == 0) return fail("no pictures in it");
  return t;
}

void VideoDecoder::playTimes(const ClipTimes& t) {
  // The first frame a blank picture of the clip's size, the others only times.
  for (long round = 0; !stop_; ++round) {
    for (long k = 0; k < t.frames; ++k) {
      const bool first = round == 0 && k == 0;
      if (!push({double(round * t.frames + k) * t.frameStep, first ? PixelImage(t.width, t.height) : PixelImage()}))
        return;
    }
    if (!loop_) break;
  }
  ended_ = true;
}

namespace {
// The file's size and time of writing: a clip read before is the same clip
// while both stay.
std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> fileStamp(const std::string& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return std::pair{size, written};
}
}  // namespace

std::optional<ClipTimes> VideoDecoder::knownTimes() const {
  const auto stamp = fileStamp(file_);
  if (!stamp) return std::nullopt;
  std::lock_guard lock(knownMutex);
  auto it = knownClips().find(file_);
  if (it == knownClips().end() || it->second.size != stamp->first || it->second.written != stamp->second)
    return std::nullopt;
  return it->second.times;
}

void VideoDecoder::rememberTimes(const ClipTimes& t) const {
  const auto stamp = fileStamp(file_);
  if (!stamp) return;
  std::lock_guard lock(knownMutex);
  knownClips()[file_] = {stamp->first, stamp->second, t};
}

}  // namespace engine::media
