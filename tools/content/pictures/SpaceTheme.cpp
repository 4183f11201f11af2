// The space picture: stars, planets and a rocket.
#include <cmath>

#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

// Paints back to front, so each layer covers the ones before it. Adding or removing a random draw
// shifts the values that later steps receive.
void space(Canvas& c) {
  cairo_t* cr = c.cr;
  verticalGradient(c, 0, c.h, hsv(c.rng.range(230, 260), 0.7, 0.18), hsv(c.rng.range(270, 300), 0.6, 0.38));
  for (int i = 0; i < 160; ++i) {
    circle(cr, c.rng.range(0, c.w), c.rng.range(0, c.h), c.rng.range(0.7, 2.2));
    fillPath(cr, {1, 1, 0.95}, c.rng.range(0.4, 1));
  }
  for (int i = 0; i < 8; ++i) {
    star(cr, c.rng.range(0, c.w), c.rng.range(0, c.h), 9, 2.5, 4);
    fillPath(cr, {1, 1, 0.85});
  }
  const int planets = c.rng.between(2, 3);
  for (int i = 0; i < planets; ++i) {
    // Centres are not checked against each other, so planets may overlap, and a radius of 110 at
    // the 80 px margin runs off the edge.
    const double x = c.rng.range(80, c.w - 80), y = c.rng.range(80, c.h - 120), r = c.rng.range(40, 110);
    Col col = hsv(c.rng.range(0, 360), 0.6, 0.9);
    const bool ring = c.rng.chance(0.5);
    // The ring is drawn in two halves around the disc. With y pointing down, the angles from pi to
    // 2 pi are the upper half, which the planet then partly hides.
    if (ring) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, -0.3);
      cairo_scale(cr, 1, 0.3);
      cairo_arc(cr, 0, 0, r * 1.7, M_PI, 2 * M_PI);
      // Restoring the state keeps the path but drops the 0.3 squash, so the stroke has an even
      // width all round.
      cairo_restore(cr);
      strokePath(cr, lighter(col, 0.5), 8);
    }
    // The small inner circle sits up and to the left of the centre, which places the highlight
    // there and darkens the far rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    Col l = lighter(col, 0.4), d = darker(col, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    circle(cr, x, y, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    for (int k = 0; k < 3; ++k) {
      // Spots stay on the disc: for r = 100 the farthest centre is about 71 away and the spot adds
      // at most 18.
      ellipse(cr, x + c.rng.range(-r * 0.5, r * 0.5), y + c.rng.range(-r * 0.5, r * 0.5), r * 0.18, r * 0.12);
      fillPath(cr, darker(col, 0.2), 0.5);
    }
    // The lower half, under the same transform, passes in front of the planet.
    if (ring) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, -0.3);
      cairo_scale(cr, 1, 0.3);
      cairo_arc(cr, 0, 0, r * 1.7, 0, M_PI);
      cairo_restore(cr);
      strokePath(cr, lighter(col, 0.5), 8);
    }
  }
  // Rocket.
  const double rx = c.rng.range(150, c.w - 150), ry = c.rng.range(250, c.h - 200);
  cairo_save(cr);
  // From here the rocket is drawn around its own origin, with the nose at -110 and the flame
  // reaching 170 at most, so the position margins keep it whole at any tilt.
  cairo_translate(cr, rx, ry);
  cairo_rotate(cr, c.rng.range(-0.6, 0.6));
  // Flames and fins come before the hull, which ends at y = 75 and hides their inner edges.
  polygon(cr, {{-22, 70}, {0, 140 + c.rng.range(0, 30)}, {22, 70}});
  fillPath(cr, {1.0, 0.6, 0.15});
  polygon(cr, {{-12, 70}, {0, 110}, {12, 70}});
  fillPath(cr, {1.0, 0.95, 0.4});
  Col fin = hsv(c.rng.range(0, 360), 0.75, 0.9);
  polygon(cr, {{-35, 20}, {-70, 85}, {-30, 70}});
  polygon(cr, {{35, 20}, {70, 85}, {30, 70}});
  fillOutlined(cr, fin, 2.5);
  cairo_move_to(cr, 0, -110);
  cairo_curve_to(cr, 60, -60, 45, 40, 35, 75);
  cairo_line_to(cr, -35, 75);
  cairo_curve_to(cr, -45, 40, -60, -60, 0, -110);
  cairo_close_path(cr);
  fillOutlined(cr, {0.95, 0.95, 0.97}, 3);
  circle(cr, 0, -20, 20);
  fillOutlined(cr, {0.5, 0.8, 1.0}, 5);
  cairo_restore(cr);
}

}  // namespace content::themes
