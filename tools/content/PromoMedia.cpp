// Media of the sample cross-promotion items that the desktop SDK offers and
// the sandbox serves on loopback: app icons (PNG) and short clips (MP4,
// MPEG-4 video) of other "games", drawn with cairo and encoded with FFmpeg's
// libraries. Deterministic: bit-exact encoding, so unchanged outputs stay
// cached.
#include <cairo.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/content/CairoPng.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Generators.h"

namespace content {

namespace {

// Adds ten corners, 36 degrees apart and starting at the top, alternating between the outer and
// inner radius. Like heart and gem it only builds the path; the caller chooses the colour and
// fills.
void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Two mirrored curves: from the bottom tip up the left side to the notch, then down the right side
// back to the tip.
void heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.5, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.2, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void gem(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s, cy - s * 0.35);
  cairo_line_to(cr, cx - s * 0.55, cy - s * 0.85);
  cairo_line_to(cr, cx + s * 0.55, cy - s * 0.85);
  cairo_line_to(cr, cx + s, cy - s * 0.35);
  cairo_line_to(cr, cx, cy + s);
  cairo_close_path(cr);
}

// A glossy app icon: gradient tile, emblem with a soft shadow, highlight.
void drawIcon(cairo_t* cr, int size, int kind, Rgb top, Rgb bottom) {
  const double s = size;
  // Wipes the surface to transparent. The operator must return to OVER before drawing, or the
  // fills that follow would erase instead of paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  roundedRect(cr, 4, 6, s - 8, s - 8, s * 0.22);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  roundedRect(cr, 4, 2, s - 8, s - 8, s * 0.22);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  // Keeps the tile's path so that the pale rim can be stroked along the same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Only builds the emblem's path at an offset, so one shape serves twice: first five pixels lower
  // as the shadow, then in place on top of it.
  auto emblem = [&](double dx, double dy) {
    const double cx = s / 2 + dx, cy = s / 2 + dy;
    if (kind == 0) star(cr, cx, cy, s * 0.3, s * 0.13);
    else if (kind == 1) heart(cr, cx, cy, s * 0.24);
    else gem(cr, cx, cy, s * 0.28);
  };
  emblem(0, 5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_fill(cr);
  emblem(0, 0);
  cairo_set_source_rgb(cr, 1, 0.97, 0.9);
  cairo_fill(cr);
  // Gloss across the upper half.
  cairo_save(cr);
  // The clip keeps the gloss inside the tile, and the save and restore around it stop it from
  // limiting later drawing. The circle's lowest point is at -0.55 + 1.05 = 0.5 of the size, which
  // is y 90 on a 180 pixel icon.
  roundedRect(cr, 4, 2, s - 8, s - 8, s * 0.22);
  cairo_clip(cr);
  cairo_arc(cr, s * 0.3, -s * 0.55, s * 1.05, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);
  cairo_restore(cr);
}

// One frame of a clip: a puzzle tile gliding into its slot on a coloured
// field with drifting sparkles; t runs 0..1 over the clip.
void drawClipFrame(cairo_t* cr, int w, int h, double t, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  // Painting the whole field covers the previous frame, so encodeClip can reuse one surface for
  // the clip.
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 14; ++i) {
    // Sparkles drift right and up and wrap at the edges. At width 320, sparkle 7 starts at 371,
    // which wraps to x 51, and travels 192 pixels over the clip.
    double x = std::fmod(i * 53.0 + t * w * 0.6, double(w)), y = std::fmod(i * 37.0 + (1 - t) * h * 0.4, double(h));
    double r = 2 + (i % 4) + 2 * std::sin(t * 2 * M_PI * 2 + i);
    // The pulsing radius can fall to about 0 when i % 4 is 0, so it is held at 1 or more.
    cairo_arc(cr, x, y, std::max(1.0, r), 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
  }
  const double tile = h * 0.42, slotX = w * 0.62, slotY = (h - tile) / 2;
  roundedRect(cr, slotX, slotY, tile, tile, 14);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  // Ease out to the slot over the first 70 %, then a small bounce.
  double p = std::min(1.0, t / 0.7);
  // Cubic ease-out: halfway through the glide, at t = 0.35, p goes from 0.5 to 0.875, so the tile
  // slows as it nears the slot.
  p = 1 - (1 - p) * (1 - p) * (1 - p);
  // Half a sine wave lifts the tile up to 6 pixels at t = 0.85 and brings it back to the slot at t
  // = 1.
  double bounce = t > 0.7 ? std::sin((t - 0.7) / 0.3 * M_PI) * 6 : 0;
  double x = w * 0.08 + (slotX - w * 0.08) * p, y = slotY - bounce;
  roundedRect(cr, x + 3, y + 5, tile, tile, 14);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  roundedRect(cr, x, y, tile, tile, 14);
  cairo_set_source_rgb(cr, 1, 0.96, 0.86);
  cairo_fill(cr);
  star(cr, x + tile / 2, y + tile / 2, tile * 0.32, tile * 0.14);
  cairo_set_source_rgb(cr, 1, 0.62, 0.2);
  cairo_fill(cr);
}

// FFmpeg reports errors as negative codes; zero and positive results count as success.
void check(int code, const char* what) {
  if (code < 0) throw std::runtime_error(std::string("clip encoding: ") + what + " failed");
}

// Encodes `frames` frames of drawClipFrame as an MP4 file and answers its bytes.
std::string encodeClip(const std::filesystem::path& scratch, int w, int h, int fps, int frames, Rgb a, Rgb b) {
  AVFormatContext* fmt = nullptr;
  check(avformat_alloc_output_context2(&fmt, nullptr, "mp4", scratch.string().c_str()), "output");
  // Bit-exact flags on the muxer, encoder and scaler, together with a single encoder thread, keep
  // the bytes repeatable, which writeFileIfChanged needs to recognise an unchanged clip.
  fmt->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) throw std::runtime_error("clip encoding: no MPEG-4 encoder");
  AVStream* st = avformat_new_stream(fmt, nullptr);
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = w;
  enc->height = h;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = {1, fps};
  enc->framerate = {fps, 1};
  enc->gop_size = fps;
  enc->bit_rate = 600000;
  enc->thread_count = 1;
  enc->flags |= AV_CODEC_FLAG_BITEXACT;
  // MP4 keeps the codec's setup data in the file's header instead of in the packets. The flag must
  // be set before the encoder opens, and the parameters copied after it, so that the stream
  // receives that data.
  if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(enc, codec, nullptr), "encoder");
  check(avcodec_parameters_from_context(st->codecpar, enc), "parameters");
  st->time_base = enc->time_base;
  check(avio_open(&fmt->pb, scratch.string().c_str(), AVIO_FLAG_WRITE), "file");
  check(avformat_write_header(fmt, nullptr), "header");

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  // Cairo's RGB24 pixels are 32-bit words, which lie in memory as blue, green, red and an unused
  // byte on a little-endian machine, hence BGRA.
  SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT,
                                   nullptr, nullptr, nullptr);
  AVFrame* frame = av_frame_alloc();
  frame->format = enc->pix_fmt;
  frame->width = w;
  frame->height = h;
  check(av_frame_get_buffer(frame, 0), "frame");
  AVPacket* pkt = av_packet_alloc();
  auto drain = [&] {
    // One frame sent may yield no packet or several, so this reads until the encoder has none
    // ready.
    while (avcodec_receive_packet(enc, pkt) == 0) {
      // The muxer may replace the stream's time base when it writes the header, so timestamps are
      // converted from the encoder's units.
      av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
      pkt->stream_index = st->index;
      check(av_interleaved_write_frame(fmt, pkt), "write");
    }
  };
  for (int i = 0; i < frames; ++i) {
    // Dividing by frames - 1 makes the last frame land exactly on t = 1, where the tile rests in
    // its slot. It requires at least two frames.
    drawClipFrame(cr, w, h, double(i) / (frames - 1), a, b);
    cairo_surface_flush(surface);
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame a buffer of its own before it is overwritten.
    check(av_frame_make_writable(frame), "frame");
    const uint8_t* src[1] = {cairo_image_surface_get_data(surface)};
    int srcPitch[1] = {cairo_image_surface_get_stride(surface)};
    sws_scale(sws, src, srcPitch, 0, h, frame->data, frame->linesize);
    // Timestamps count in units of 1 / fps, so at 20 fps frame 20 is shown at one second.
    frame->pts = i;
    check(avcodec_send_frame(enc, frame), "encode");
    drain();
  }
  // A null frame tells the encoder that the input has ended, and the drain after it collects the
  // packets it still held back. Both must come before the trailer.
  check(avcodec_send_frame(enc, nullptr), "flush");
  drain();
  check(av_write_trailer(fmt), "trailer");
  // Closing flushes the buffered output, so it has to happen before the file is read back below.
  avio_closep(&fmt->pb);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  sws_freeContext(sws);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  avcodec_free_context(&enc);
  avformat_free_context(fmt);
  std::string bytes = readFile(scratch);
  std::filesystem::remove(scratch);
  return bytes;
}

}  // namespace

void GeneratePromoMedia(const ContentContext& ctx) {
  const int size = 180;
  const Rgb tops[] = {{1.0, 0.72, 0.25}, {1.0, 0.45, 0.55}, {0.35, 0.65, 1.0}};
  const Rgb bottoms[] = {{0.95, 0.42, 0.1}, {0.85, 0.2, 0.4}, {0.3, 0.35, 0.9}};
  for (int i = 0; i < 3; ++i) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    // The loop index also picks the emblem: 0 is the star, 1 the heart and 2 the gem.
    drawIcon(cr, size, i, tops[i], bottoms[i]);
    cairo_destroy(cr);
    writePng(s, ctx.output("sandbox/xyx/icon_" + std::to_string(i), ".png"));
    cairo_surface_destroy(s);
  }
  const Rgb clipA[] = {{0.45, 0.75, 1.0}, {0.6, 0.9, 0.55}};
  const Rgb clipB[] = {{0.75, 0.5, 1.0}, {0.2, 0.7, 0.6}};
  for (int i = 0; i < 2; ++i) {
    auto out = ctx.output("sandbox/xyx/clip_" + std::to_string(i), ".mp4");
    // FFmpeg writes to a scratch file beside the clip, so the real file is touched only if the
    // finished bytes differ.
    auto scratch = out;
    scratch += ".encoding.mp4";
    // 40 frames at 20 fps make a clip of two seconds.
    writeFileIfChanged(out, encodeClip(scratch, 320, 180, 20, 40, clipA[i], clipB[i]));
  }
}

}  // namespace content
