// The underwater picture: light rays, seaweed, coral and fish over the sand, and bubbles.
#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

// Paints back to front, with the sand line as the shared reference: plants root just below it, the
// starfish lies lower, and fish and bubbles have their centres above it.
void underwater(Canvas& c) {
  cairo_t* cr = c.cr;
  Col deep = hsv(c.rng.range(190, 220), 0.8, 0.55);
  verticalGradient(c, 0, c.h, lighter(deep, 0.45), deep);
  for (int i = 0; i < 5; ++i) {  // light rays
    const double x = c.rng.range(0, c.w);
    // Each ray leans right and widens from 50 px at the top to 100 px at its end; where faint rays
    // cross, they add up to a brighter patch.
    polygon(cr, {{x - 20, 0}, {x + 30, 0}, {x + 140, c.h * 0.8}, {x + 40, c.h * 0.8}});
    fillPath(cr, {1, 1, 1}, 0.08);
  }
  const double sand = c.h * 0.82;
  hills(c, sand, 15, 4, {0.93, 0.84, 0.6});
  for (int i = 0; i < 7; ++i) {  // seaweed
    const double x = c.rng.range(10, c.w - 10), h = c.rng.range(120, 260);
    cairo_move_to(cr, x, sand + 20);
    // Six equal rises swing 14 px right on odd steps and left on even ones, ending h above the
    // root.
    for (int k = 1; k <= 6; ++k) cairo_line_to(cr, x + (k % 2 ? 14 : -14), sand + 20 - h * k / 6);
    strokePath(cr, hsv(c.rng.range(100, 150), 0.6, 0.6), 10);
  }
  for (int i = 0; i < 3; ++i) {  // coral
    const double x = c.rng.range(40, c.w - 40);
    Col coral = hsv(c.rng.range(330, 380), 0.6, 0.95);
    for (int k = 0; k < 5; ++k) {
      cairo_move_to(cr, x, sand + 20);
      // Five branches fan out from one root, from -36 to 36 px; the odd ones reach 30 px higher.
      cairo_line_to(cr, x + (k - 2) * 18, sand - 50 - (k % 2) * 30);
      strokePath(cr, coral, 12);
      circle(cr, x + (k - 2) * 18, sand - 50 - (k % 2) * 30, 10);
      fillPath(cr, coral);
    }
  }
  star(cr, c.rng.range(50, c.w - 50), sand + 50, 30, 13, 5, 0.3);
  fillOutlined(cr, {1.0, 0.55, 0.25}, 2);
  const int fish = c.rng.between(4, 7);
  for (int i = 0; i < fish; ++i) {
    // The largest body is 39 px high on each side of its centre, so it clears the sand line by at
    // least 41 px.
    const double x = c.rng.range(80, c.w - 80), y = c.rng.range(60, sand - 80), s = c.rng.range(35, 65);
    const bool left = c.rng.chance(0.5);
    // Multiplying the x offsets by d mirrors the fish: the tail lies at -d and the eye at +d.
    const double d = left ? -1 : 1;
    Col body = hsv(c.rng.range(0, 360), 0.75, 1.0);
    // The tail's tip lies inside the body, painted next: for s = 50 it is 40 px from the centre,
    // while the body reaches 50.
    polygon(cr, {{x - d * s * 0.8, y}, {x - d * s * 1.4, y - s * 0.5}, {x - d * s * 1.4, y + s * 0.5}});
    fillOutlined(cr, darker(body, 0.1), 2);
    ellipse(cr, x, y, s, s * 0.6);
    fillOutlined(cr, body, 2.5);
    for (int k = 0; k < 2; ++k) {
      // Stripes sit 0.1 s and 0.45 s behind the centre, where the body is still taller than their
      // 0.5 s half height.
      cairo_move_to(cr, x - d * s * (0.1 + k * 0.35), y - s * 0.5);
      cairo_line_to(cr, x - d * s * (0.1 + k * 0.35), y + s * 0.5);
      strokePath(cr, {1, 1, 1}, s * 0.12, 0.7);
    }
    circle(cr, x + d * s * 0.55, y - s * 0.12, s * 0.13);
    fillPath(cr, {1, 1, 1});
    circle(cr, x + d * s * 0.58, y - s * 0.12, s * 0.07);
    fillPath(cr, {0.1, 0.1, 0.1});
  }
  for (int i = 0; i < 25; ++i) {
    circle(cr, c.rng.range(0, c.w), c.rng.range(0, sand), c.rng.range(4, 12));
    strokePath(cr, {1, 1, 1}, 2, 0.7);
  }
}

}  // namespace content::themes
