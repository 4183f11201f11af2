/*
 * Implements the drawing kit in two kinds of function. The path builders, such as circle or
 * polygon, only add to cairo's current path, while the painters fill or stroke that path and leave
 * it empty for the next shape. Several shapes can therefore be collected and painted in one go,
 * but a path left unpainted would leak into the next fill. The motifs combine both kinds and
 * return with nothing pending. Coordinates are in picture units with y growing downwards.
 */
#include "tools/content/pictures/Paint.h"

#include <cmath>

namespace content::paint {

Col hsv(double h, double s, double v) {
  // The double fmod brings any hue into 0 to 360, negative ones too, and the division picks one of
  // six sectors: -60 becomes 300, then 5, which is the default case. For hsv(200, 0.45, 0.95) the
  // sector is 3 with f = 0.33, giving about 0.52, 0.81, 0.95.
  h = std::fmod(std::fmod(h, 360) + 360, 360) / 60;
  const int i = int(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}
// Goes in a straight line per channel from a at t = 0 to b at t = 1. So darker(c, 0.45) keeps 55%
// of each channel.
Col mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Col lighter(Col c, double t) { return mix(c, {1, 1, 1}, t); }
Col darker(Col c, double t) { return mix(c, {0, 0, 0}, t); }

void set(cairo_t* cr, Col c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Paints the full width between y0 and y1 and nothing outside that strip. It must be called with
// an empty path, because the fill takes in whatever is pending.
void verticalGradient(Canvas& c, double y0, double y1, Col top, Col bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(c.cr, 0, y0, c.w, y1 - y0);
  cairo_set_source(c.cr, p);
  cairo_fill(c.cr);
  // The context holds its own reference to the pattern, so ours can be released here.
  cairo_pattern_destroy(p);
}

// Fades from the given opacity at the centre to zero at r, so the edge of the disc is invisible.
void radialGlow(Canvas& c, double x, double y, double r, Col col, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_arc(c.cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(c.cr, p);
  cairo_fill(c.cr);
  cairo_pattern_destroy(p);
}

void circle(cairo_t* cr, double x, double y, double r) {
  // Starting a new subpath prevents a line from the last point to the arc, so circles can be
  // collected one after another.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  // A zero scale cannot be inverted and would put the whole cairo context into an error state, so
  // flat ellipses are skipped.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Path points are already transformed when they are added, so the shape survives the restore,
  // and a later stroke keeps an even width instead of being stretched with the ellipse.
  cairo_restore(cr);
}

void star(cairo_t* cr, double x, double y, double outer, double inner, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the outer and inner radius, half a point apart; five points give
    // ten corners 36 degrees apart. The quarter turn back puts the first tip at the top when rot
    // is 0.
    const double a = rot - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2) ? inner : outer;
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  cairo_new_sub_path(cr);
  for (auto& [x, y] : pts) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

void fillPath(cairo_t* cr, Col c, double a) {
  set(cr, c, a);
  cairo_fill(cr);
}
void strokePath(cairo_t* cr, Col c, double w, double a) {
  set(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}
void fillOutlined(cairo_t* cr, Col c, double w) {
  set(cr, c);
  // The path is kept for the outline, which strokePath then uses up. The line is centred on the
  // edge, so half of its width lies outside the shape.
  cairo_fill_preserve(cr);
  strokePath(cr, darker(c, 0.45), w);
}

void cloud(Canvas& c, double x, double y, double s, double alpha) {
  cairo_t* cr = c.cr;
  const int n = 4 + int(c.rng.next() % 3);
  for (int i = 0; i < n; ++i) {
    // Runs from -0.5 to 0.5 across the cloud. The puff count is 4 to 6, so the divisor is never
    // zero. Middle puffs are largest, about 0.46 s before the random factor, against 0.28 s at the
    // ends.
    const double t = double(i) / (n - 1) - 0.5;
    const double r = s * (0.28 + 0.18 * (1 - std::abs(t) * 2)) * c.rng.range(0.85, 1.15);
    circle(cr, x + t * s * 1.3, y - r * 0.5 + s * 0.1, r);
  }
  roundedRect(cr, x - s * 0.75, y - s * 0.05, s * 1.5, s * 0.3, s * 0.15);
  // Puffs and the flat base are filled together, because separate translucent fills would show
  // darker overlaps.
  fillPath(cr, {1, 1, 1}, alpha);
}

void sun(Canvas& c, double x, double y, double r, Col col) {
  radialGlow(c, x, y, r * 2.6, lighter(col, 0.3), 0.45);
  circle(c.cr, x, y, r);
  fillPath(c.cr, col);
  circle(c.cr, x - r * 0.25, y - r * 0.25, r * 0.55);
  fillPath(c.cr, lighter(col, 0.5), 0.5);
}

void pineTree(Canvas& c, double x, double base, double h, Col col, bool snow) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, x - h * 0.05, base - h * 0.15, h * 0.1, h * 0.15);
  fillPath(cr, {0.42, 0.27, 0.15});
  // Three overlapping tiers from the top down, each wider and slightly darker. For a height of 100
  // they span 100 to 45, 78 to 30 and 56 to 15 above the base, so the last one ends right on the
  // trunk.
  for (int k = 0; k < 3; ++k) {
    const double top = base - h * (1.0 - k * 0.22), bottom = base - h * (0.45 - k * 0.15);
    const double half = h * (0.2 + k * 0.08);
    polygon(cr, {{x, top}, {x + half, bottom}, {x - half, bottom}});
    fillPath(cr, darker(col, k * 0.08));
    if (snow) {
      // The outer corners lie 45% down the tier's own sloping sides, so the snow follows the edge;
      // the middle point is higher and makes a notch.
      polygon(cr, {{x, top}, {x + half * 0.45, top + (bottom - top) * 0.45}, {x, top + (bottom - top) * 0.35},
                   {x - half * 0.45, top + (bottom - top) * 0.45}});
      fillPath(cr, {0.97, 0.98, 1.0});
    }
  }
}

void roundTree(Canvas& c, double x, double base, double h, Col leaves) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, x - h * 0.06, base - h * 0.45, h * 0.12, h * 0.45);
  fillPath(cr, {0.45, 0.3, 0.18});
  circle(cr, x, base - h * 0.7, h * 0.32);
  circle(cr, x - h * 0.2, base - h * 0.55, h * 0.22);
  circle(cr, x + h * 0.2, base - h * 0.55, h * 0.22);
  fillPath(cr, leaves);
  circle(cr, x - h * 0.1, base - h * 0.78, h * 0.13);
  fillPath(cr, lighter(leaves, 0.3), 0.7);
}

void flower(Canvas& c, double x, double y, double r, int petals, Col petal, Col heart) {
  cairo_t* cr = c.cr;
  for (int i = 0; i < petals; ++i) {
    const double a = i * 2 * M_PI / petals;
    // Petal centres lie on a circle of 0.6 r and each petal has radius 0.45 r, so the flower
    // reaches 1.05 r from its centre.
    ellipse(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6, r * 0.45, r * 0.45);
  }
  fillPath(cr, petal);
  circle(cr, x, y, r * 0.38);
  fillPath(cr, heart);
}

void bird(Canvas& c, double x, double y, double s, Col col) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, x - s, y - s * 0.3);
  cairo_curve_to(cr, x - s * 0.6, y - s * 0.7, x - s * 0.2, y - s * 0.5, x, y);
  cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.7, x + s, y - s * 0.3);
  strokePath(cr, col, std::max(2.0, s * 0.18));
}

// Fills from the wavy top edge right down to the bottom of the picture, so it hides what was
// painted there before. Both control points are raised by amp, which gives each bump a rounded
// crest; the highest possible one is 1.75 amp above y. The number of bumps must be at least 1.
void hills(Canvas& c, double y, double amp, int bumps, Col col) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 0, c.h);
  cairo_line_to(cr, 0, y);
  const double step = c.w / bumps;
  double prev = y;
  for (int i = 0; i < bumps; ++i) {
    const double nx = (i + 1) * step, ny = y + c.rng.range(-amp, amp);
    cairo_curve_to(cr, i * step + step * 0.4, prev - amp, nx - step * 0.4, ny - amp, nx, ny);
    prev = ny;
  }
  cairo_line_to(cr, c.w, c.h);
  cairo_close_path(cr);
  fillPath(cr, col);
}

void jaggedRange(Canvas& c, double y, double amp, int peaks, Col col, bool snowcaps) {
  cairo_t* cr = c.cr;
  std::vector<std::pair<double, double>> pts;
  const double step = c.w / peaks;
  pts.push_back({-10, y + amp * 0.3});
  for (int i = 0; i < peaks; ++i) {
    // Peaks stay within 30 to 70% of their column and valleys within 10% of its border, so x
    // always increases and the outline cannot fold back.
    pts.push_back({i * step + step * c.rng.range(0.3, 0.7), y - amp * c.rng.range(0.5, 1.0)});
    pts.push_back({(i + 1) * step + c.rng.range(-step * 0.1, step * 0.1), y + amp * c.rng.range(0.0, 0.35)});
  }
  std::vector<std::pair<double, double>> shape = pts;
  shape.push_back({c.w + 10, c.h});
  shape.push_back({-10, c.h});
  polygon(cr, shape);
  fillPath(cr, col);
  if (!snowcaps) return;
  // Valleys have even indexes and peaks odd ones, so each peak has a neighbour on both sides. The
  // cap follows both slopes for 28% of their length and has a ragged lower edge. The corner points
  // were added only to the copy, so they are not taken for valleys.
  for (std::size_t i = 1; i + 1 < pts.size(); i += 2) {
    auto [px, py] = pts[i];
    auto [lx, ly] = pts[i - 1];
    auto [rx, ry] = pts[i + 1];
    const double t = 0.28;
    polygon(cr, {{px, py}, {px + (rx - px) * t, py + (ry - py) * t}, {px + (rx - px) * t * 0.5, py + (ry - py) * t * 1.2},
                 {px, py + (ry - py) * t * 0.8}, {px + (lx - px) * t * 0.5, py + (ly - py) * t * 1.1},
                 {px + (lx - px) * t, py + (ly - py) * t}});
    fillPath(cr, {0.97, 0.97, 1.0});
  }
}

// Hues step by a random 25 to 70 degrees from a random start, with slight variation in strength.
// The brightness can come out just above 1, as 0.97 * 1.05 does, and cairo limits it when the
// colour is set.
std::vector<Col> palette(Rng& rng, int n, double s, double v) {
  std::vector<Col> out;
  const double base = rng.range(0, 360);
  const double spread = rng.range(25, 70);
  for (int i = 0; i < n; ++i)
    out.push_back(hsv(base + i * spread + rng.range(-8, 8), s * rng.range(0.85, 1.1), v * rng.range(0.9, 1.05)));
  return out;
}

}  // namespace content::paint
