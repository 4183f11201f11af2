// Art of the game board: the full-screen background with the card the
// picture lies on. Soft pastel gradient with blurred light spots, so the colourful
// pictures stand out on it.
#include <cairo.h>

#include <cmath>

#include "tools/content/CairoPng.h"
#include "tools/content/Generators.h"
#include "tools/content/Rng.h"

namespace content {

namespace {
// The background's soft gradient and light spots, the authored 750 x 1334
// screen starting `top` pixels down a surface `h` tall (the gradient's end
// colours go on past its ends).
void paintBackground(cairo_t* cr, int w, int h, double top) {
  const int authored = 1334;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + authored);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.78);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 0.99, 0.93, 0.84);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.90, 0.98);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  auto spot = [cr](double x, double y, double r, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  Rng rng(20261223);
  for (int i = 0; i < 26; ++i) {
    const double x = rng.range(0, w), y = rng.range(0, authored), r = rng.range(20, 90);
    spot(x, top + y, r, rng.range(0.15, 0.35));
  }
  // Above and below the authored screen, a few more that stay clear of it.
  Rng more(20261224);
  for (int i = 0; i < 2 * int(top / 90); ++i) {
    const double r = more.range(20, 60), y = more.range(0, top - 2 * r) + r, x = more.range(0, w);
    const double alpha = more.range(0.15, 0.35);
    spot(x, i % 2 ? y : h - y, r, alpha);
  }
}
}  // namespace

void GenerateBoardArt(const ContentContext& ctx) {
  const int w = 750, h = 1334;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  paintBackground(cr, w, h, 0);
  // The card the picture lies on, with its soft shadow: part of the
  // background image so that the board's frame costs one blit.
  const double cw = 664, ch = 714, cx = (w - cw) / 2, cy = h / 2.0 - 78 - ch / 2;
  for (int k = 6; k >= 1; --k) {
    roundedRect(cr, cx + 7 - k, cy + 9 - k, cw + 2 * k, ch + 2 * k, 16 + k);
    cairo_set_source_rgba(cr, 0.45, 0.3, 0.25, 0.035);
    cairo_fill(cr);
  }
  roundedRect(cr, cx, cy, cw, ch, 16);
  cairo_set_source_rgb(cr, 1.0, 0.99, 0.96);
  cairo_fill(cr);
  cairo_destroy(cr);
  writePng(s, ctx.output("Sprite/BoardBg", ".png"));
  cairo_surface_destroy(s);

  // The same background without the card, taller: behind the board's
  // background it fills a tall screen above and below it (up to 750 x 2000).
  const int tall = 2000;
  s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, tall);
  cr = cairo_create(s);
  paintBackground(cr, w, tall, (tall - h) / 2.0);
  cairo_destroy(cr);
  writePng(s, ctx.output("Sprite/BoardBackdrop", ".png"));
  cairo_surface_destroy(s);
}

}  // namespace content
