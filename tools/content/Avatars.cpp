// The 90 avatars "head/0".."head/89" of the pop-up banners and the default
// head image "wxGroup/Default" shown when a player's own head cannot load.
// Simple friendly faces drawn from shapes; every index gets its own mix of
// background, skin, hair and accessories.
#include <cairo.h>

#include <cmath>
#include <string>

#include "CairoPng.h"
#include "Generators.h"

namespace content {
namespace {

constexpr int kSize = 128;

void setRgb(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The lengths of these four palettes (9, 5, 7 and 6) are repeated as divisors in drawFace, so
// adding or removing a colour means changing its divisor there too.
const unsigned kBackgrounds[] = {0xFFD6D6, 0xFFE9C7, 0xFFF5BF, 0xD9F2D0, 0xCDEBF5,
                                 0xD8DDFA, 0xEBD9F7, 0xF9D7EA, 0xD4F0EA};
const unsigned kSkins[] = {0xFFE0C8, 0xF6CFA9, 0xEDBB8C, 0xD9A06E, 0xFBE5D6};
const unsigned kShirts[] = {0x5B8DEF, 0xF27B6B, 0x57B894, 0xF2B441, 0x9A78E0, 0x4FB3C9, 0xE86FA8};
const unsigned kHair[] = {0x2B1D16, 0x4A2E1F, 0x7A4A2A, 0x1F1F2E, 0xB5652B, 0x3B3B3B};

void drawFace(cairo_t* cr, int index) {
  // The background changes with each index and the skin after every nine, so the pair repeats
  // after 45. Index 45 has the background and skin of index 0, but its hair colour is 63 % 6 = 3
  // instead of 0, and it wears glasses.
  const Rgb bg = hex(kBackgrounds[index % 9]);
  const Rgb skin = hex(kSkins[(index / 9) % 5]);
  const Rgb hair = hex(kHair[(index * 7 / 5) % 6]);
  // Three neighbouring indexes share a style: 9, 10 and 11 all get style 3. The bow also needs an
  // even index, so of these only 10 wears one.
  const int hairStyle = (index / 3) % 5;
  const bool glasses = index % 7 == 3;
  const bool blush = index % 4 != 1;
  const bool bow = hairStyle == 3 && index % 2 == 0;

  roundedRect(cr, 0, 0, kSize, kSize, 18);
  setRgb(cr, bg);
  cairo_fill(cr);

  // shoulders
  cairo_arc(cr, 64, 138, 46, M_PI, 2 * M_PI);
  // Steps of three through seven shirts reach all of them before one repeats: 1, 4, 0, 3, 6, 2, 5.
  // The shoulder arc tops out at y 92 and the head reaches down to 94, so the two overlap without
  // a gap.
  setRgb(cr, hex(kShirts[(index * 3 + 1) % 7]));
  cairo_fill(cr);

  // hair behind the head for long styles
  if (hairStyle == 3 || hairStyle == 4) {
    // This must be filled before the head, which then covers its middle and leaves hair at both
    // sides.
    roundedRect(cr, 28, 34, 72, 74, 30);
    setRgb(cr, hair);
    cairo_fill(cr);
  }
  // head
  cairo_arc(cr, 64, 62, 32, 0, 2 * M_PI);
  setRgb(cr, skin);
  cairo_fill(cr);
  // hair on top
  setRgb(cr, hair);
  switch (hairStyle) {
    case 0:  // short crop
      // Stopping short of a half circle puts the closing chord at about y 53, clear of the eyes,
      // which begin at y 60.
      cairo_arc(cr, 64, 58, 33, M_PI * 1.05, M_PI * 1.95);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 1:  // side parting
      cairo_move_to(cr, 31, 60);
      cairo_curve_to(cr, 30, 22, 98, 22, 97, 60);
      cairo_curve_to(cr, 84, 44, 62, 40, 48, 38);
      cairo_curve_to(cr, 42, 46, 36, 52, 31, 60);
      cairo_fill(cr);
      break;
    case 2:  // spiky
      cairo_move_to(cr, 32, 58);
      // Seven spikes spread from x 32 to 96, with tips at y 22 for even k and 30 for odd k, and
      // notches between them at y 40.
      for (int k = 0; k <= 6; ++k) {
        double x = 32 + k * (64.0 / 6);
        cairo_line_to(cr, x - 5, k % 2 ? 30 : 22);
        cairo_line_to(cr, x, 40);
      }
      cairo_line_to(cr, 96, 58);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    // Styles 3 and 4 share this fringe, and both already have the hair behind the head.
    default:  // fringe of the long styles
      cairo_arc(cr, 64, 60, 33, M_PI, 2 * M_PI);
      cairo_line_to(cr, 97, 52);
      cairo_curve_to(cr, 80, 44, 48, 44, 31, 52);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
  if (bow) {
    cairo_move_to(cr, 84, 34);
    cairo_line_to(cr, 96, 26);
    cairo_line_to(cr, 96, 42);
    cairo_close_path(cr);
    cairo_move_to(cr, 84, 34);
    cairo_line_to(cr, 72, 26);
    cairo_line_to(cr, 72, 42);
    cairo_close_path(cr);
    setRgb(cr, hex(0xF0414A));
    cairo_fill(cr);
  }
  // eyes
  setRgb(cr, hex(0x2A2A2A));
  for (double ex : {52.0, 76.0}) {
    cairo_arc(cr, ex, 64, index % 5 == 2 ? 3.0 : 4.0, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  if (glasses) {
    cairo_set_line_width(cr, 2.5);
    for (double ex : {52.0, 76.0}) {
      cairo_arc(cr, ex, 64, 8.5, 0, 2 * M_PI);
      cairo_stroke(cr);
    }
    // The bridge runs between the inner rims of the lenses: 52 + 8.5 = 60.5 and 76 - 8.5 = 67.5.
    cairo_move_to(cr, 60.5, 64);
    cairo_line_to(cr, 67.5, 64);
    cairo_stroke(cr);
  }
  if (blush) {
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.45, 0.35);
    for (double ex : {45.0, 83.0}) {
      cairo_arc(cr, ex, 75, 5, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  // smile, wider or narrower
  const double w = 8 + (index % 3) * 2;
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setRgb(cr, hex(0xA0403A));
  cairo_move_to(cr, 64 - w, 78);
  // Both control points lie at y 86, but the curve itself only sinks to 84. For index 2, w is 12
  // and the smile spans x 52 to 76.
  cairo_curve_to(cr, 64 - w / 2, 86, 64 + w / 2, 86, 64 + w, 78);
  cairo_stroke(cr);
}

void drawDefault(cairo_t* cr) {
  roundedRect(cr, 0, 0, kSize, kSize, 18);
  setRgb(cr, hex(0xD5D9E0));
  cairo_fill(cr);
  setRgb(cr, hex(0xF7F8FA));
  cairo_arc(cr, 64, 54, 24, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 64, 132, 44, M_PI, 2 * M_PI);
  cairo_fill(cr);
}

// Each sprite gets a fresh, transparent surface and context, so line widths, caps and colours left
// by one drawing cannot reach the next, and the corners outside the rounded tile stay transparent.
void writeSprite(const ContentContext& ctx, const std::string& path, void (*draw)(cairo_t*, int),
                 int index) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  draw(cr, index);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  writePng(surface, ctx.output(path, ".png"));
  cairo_surface_destroy(surface);
}

}  // namespace

void GenerateAvatars(const ContentContext& ctx) {
  for (int i = 0; i < 90; ++i) writeSprite(ctx, "head/" + std::to_string(i), drawFace, i);
  // The lambda adapts drawDefault to the signature writeSprite expects. It must stay without
  // captures to convert to a plain function pointer; the 0 is ignored.
  writeSprite(ctx, "wxGroup/Default", [](cairo_t* cr, int) { drawDefault(cr); }, 0);
}

}  // namespace content
