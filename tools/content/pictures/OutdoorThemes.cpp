/*
 * Paints whole outdoor scenes onto a Canvas with the shared drawing kit. Each scene picks a sky
 * through skyFor, lays it down with skyWithSun as far as a limit it chooses, and then adds ground
 * and objects roughly from far to near, since later paint covers earlier paint. Positions are
 * offsets from a random horizon or ground line, so moving that line moves the scene with it. All
 * variation comes from the one random source in the Canvas, so adding or removing a draw shifts
 * the values that follow it.
 */
#include <cmath>

#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

// Values 0 to 2 give day or dusk skies and any other value gives the night sky, which is the one
// that sets the night flag. One shared offset j turns the top and bottom hues together, so their
// distance stays fixed: in case 0 the two hues are always 170 degrees apart. The last colour, for
// the sun, is not shifted.
Sky skyFor(int t, Rng& rng) {
  const double j = rng.range(-12, 12);
  switch (t) {
    case 0: return {hsv(200 + j, 0.45, 0.95), hsv(30 + j, 0.35, 1.0), hsv(45, 0.6, 1.0), false};
    case 1: return {hsv(205 + j, 0.65, 0.9), hsv(195 + j, 0.25, 1.0), hsv(50, 0.7, 1.0), false};
    case 2: return {hsv(265 + j, 0.5, 0.6), hsv(25 + j, 0.75, 1.0), hsv(20, 0.8, 1.0), false};
    default: return {hsv(235 + j, 0.7, 0.25), hsv(250 + j, 0.5, 0.5), hsv(55, 0.15, 1.0), true};
  }
}

namespace {
// Every star is filled on its own because each has its own opacity; collecting them in one path
// would give them all the same one.
void starsIn(Canvas& c, double yMax, int n) {
  for (int i = 0; i < n; ++i) {
    const double x = c.rng.range(0, c.w), y = c.rng.range(0, yMax), r = c.rng.range(0.8, 2.4);
    circle(c.cr, x, y, r);
    fillPath(c.cr, {1, 1, 0.9}, c.rng.range(0.5, 1));
  }
}
// Paints only from the top edge down to the given horizon, so the caller has to cover everything
// below it. Scenes pass a value lower than their first hills where they need sky behind the dips.
// The horizon also scales the heights of stars, sun and clouds, and it is a divisor below, so it
// must not be zero.
void skyWithSun(Canvas& c, const Sky& s, double horizon) {
  verticalGradient(c, 0, horizon, s.top, s.bottom);
  if (s.night) starsIn(c, horizon * 0.8, 70);
  // The sun or moon stays between 15% and 55% of the sky height, clear of the ground line.
  const double sx = c.rng.range(c.w * 0.15, c.w * 0.85), sy = c.rng.range(horizon * 0.15, horizon * 0.55);
  if (s.night) {
    radialGlow(c, sx, sy, 90, {1, 1, 0.85}, 0.25);
    circle(c.cr, sx, sy, 34);
    fillPath(c.cr, {0.98, 0.96, 0.82});
    // The crescent is made by covering part of the disc with a circle in the sky colour. That
    // circle is moved about 18 px up and to the right, so with radii 34 and 30 a sliver some 22 px
    // thick stays on the lower left. The cover colour is the gradient's value at the moon's own
    // height; a fixed colour would show up as a patch.
    circle(c.cr, sx + 16, sy - 8, 30);  // crescent
    fillPath(c.cr, mix(s.top, s.bottom, sy / horizon));
  } else {
    sun(c, sx, sy, c.rng.range(32, 48), s.sun);
  }
  // Clouds come last so that they can drift in front of the sun or moon, and they are much fainter
  // at night.
  const int clouds = c.rng.between(1, 4);
  for (int i = 0; i < clouds; ++i)
    cloud(c, c.rng.range(40, c.w - 40), c.rng.range(horizon * 0.1, horizon * 0.6), c.rng.range(70, 130),
          s.night ? 0.25 : 0.92);
}
}  // namespace

void mountains(Canvas& c) {
  const Sky s = skyFor(c.rng.between(0, 3), c.rng);
  const double horizon = c.h * c.rng.range(0.5, 0.62);
  skyWithSun(c, s, horizon + 80);
  const double hue = c.rng.range(190, 260);
  for (int layer = 0; layer < 3; ++layer) {
    // Nearer layers get more saturated and darker, which gives the depth: by day the brightness
    // runs 0.85, 0.67, 0.49.
    Col col = hsv(hue + layer * 12, 0.25 + layer * 0.15, (s.night ? 0.55 : 0.85) - layer * 0.18);
    // Each layer sits 55 px lower than the one behind it and is 35 px less tall, so the far peaks
    // still show above the near ones. Only the farthest layer has snow.
    jaggedRange(c, horizon - 60 + layer * 55, 150 - layer * 35, 3 + layer + c.rng.between(0, 1), col, layer == 0);
  }
  const bool lake = c.rng.chance(0.5);
  const double ground = horizon + 150;
  Col grass = hsv(c.rng.range(85, 130), 0.55, s.night ? 0.35 : 0.7);
  hills(c, ground, 25, 3, grass);
  if (lake) {
    ellipse(c.cr, c.w * c.rng.range(0.35, 0.65), ground + 110, c.w * 0.38, 55);
    fillPath(c.cr, lighter(s.top, 0.2));
    // The ripples lie from 80 to 135 px below the ground line, inside the lake, which spans 55 to
    // 165 px below it.
    for (int i = 0; i < 6; ++i) {
      const double y = ground + 80 + i * 11, x = c.w * c.rng.range(0.3, 0.6);
      cairo_move_to(c.cr, x, y);
      cairo_line_to(c.cr, x + c.rng.range(30, 90), y);
      strokePath(c.cr, {1, 1, 1}, 2.5, 0.5);
    }
  }
  const int trees = c.rng.between(4, 9);
  for (int i = 0; i < trees; ++i) {
    const double x = c.rng.range(10, c.w - 10);
    // The limits stay in order only while more than 40 px remain under the ground line. With the
    // lowest horizon, 0.62 of the height plus 150, that means a picture taller than 500 px.
    const double base = ground + c.rng.range(20, c.h - ground - 20);
    // A tree that falls in the middle 70% of the width and above the lake's near shore is dropped,
    // not moved, so a picture with a lake can end up with fewer trees than were drawn by lot.
    if (lake && base < ground + 170 && std::abs(x - c.w / 2) < c.w * 0.35) continue;
    pineTree(c, x, base, c.rng.range(80, 150), hsv(c.rng.range(110, 150), 0.6, s.night ? 0.3 : 0.45), false);
  }
  if (!s.night)
    for (int i = 0, n = c.rng.between(2, 5); i < n; ++i)
      bird(c, c.rng.range(50, c.w - 50), c.rng.range(60, horizon - 100), c.rng.range(8, 15), {0.2, 0.2, 0.3});
}

namespace {
// The point x, y is the middle of the deck and s is half the deck length; all other parts scale
// from s. The hull reaches 0.35 s below y and the mast 1.9 s above it. The sails keep a fixed 5 px
// from the mast line so the 4 px wide mast stays visible between them.
void sailboat(Canvas& c, double x, double y, double s) {
  cairo_t* cr = c.cr;
  Col hull = hsv(c.rng.range(0, 360), 0.6, 0.75);
  polygon(cr, {{x - s, y}, {x + s, y}, {x + s * 0.7, y + s * 0.35}, {x - s * 0.75, y + s * 0.35}});
  fillOutlined(cr, hull, 2);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 1.9);
  strokePath(cr, {0.35, 0.25, 0.2}, 4);
  Col sail = c.rng.chance(0.5) ? Col{0.98, 0.97, 0.92} : hsv(c.rng.range(0, 360), 0.55, 0.95);
  polygon(cr, {{x + 5, y - s * 1.8}, {x + 5, y - s * 0.15}, {x + s * 0.95, y - s * 0.15}});
  fillOutlined(cr, sail, 2);
  polygon(cr, {{x - 5, y - s * 1.5}, {x - 5, y - s * 0.15}, {x - s * 0.7, y - s * 0.15}});
  fillOutlined(cr, lighter(sail, 0.3), 2);
  polygon(cr, {{x, y - s * 1.9}, {x + s * 0.35, y - s * 1.8}, {x, y - s * 1.7}});
  fillPath(cr, {0.9, 0.2, 0.2});
}
// The height h is split so that the parts stack without gaps: tower up to 0.8 h, lamp room from
// there to 0.92 h, roof up to h. For h = 230 that is 184, 27.6 and 18.4 px.
void lighthouse(Canvas& c, double x, double base, double h) {
  cairo_t* cr = c.cr;
  ellipse(cr, x, base, h * 0.4, h * 0.12);
  fillPath(cr, {0.45, 0.42, 0.4});
  const double wTop = h * 0.09, wBot = h * 0.15;
  for (int i = 0; i < 5; ++i) {
    const double y0 = base - h * 0.8 * i / 5, y1 = base - h * 0.8 * (i + 1) / 5;
    // Both widths of a band come from the same straight taper, so the top edge of band i equals
    // the bottom edge of band i + 1. Even bands are red, which makes the lowest and highest ones
    // red.
    const double w0 = wBot + (wTop - wBot) * i / 5, w1 = wBot + (wTop - wBot) * (i + 1) / 5;
    polygon(cr, {{x - w0, y0}, {x + w0, y0}, {x + w1, y1}, {x - w1, y1}});
    fillPath(cr, i % 2 ? Col{0.97, 0.97, 0.95} : Col{0.85, 0.15, 0.15});
  }
  cairo_rectangle(cr, x - wTop, base - h * 0.92, wTop * 2, h * 0.12);
  fillPath(cr, {1.0, 0.9, 0.4});
  polygon(cr, {{x - wTop * 1.3, base - h * 0.92}, {x + wTop * 1.3, base - h * 0.92}, {x, base - h}});
  fillPath(cr, {0.3, 0.3, 0.35});
}
}  // namespace

void seaside(Canvas& c) {
  // Listing 1 twice doubles its weight. The night sky is left out, so the colours further down
  // need no night variant.
  const Sky s = skyFor(c.rng.oneOf<int>({0, 1, 1, 2}), c.rng);
  const double horizon = c.h * c.rng.range(0.42, 0.55);
  skyWithSun(c, s, horizon);
  Col sea = hsv(c.rng.range(185, 215), 0.65, 0.8);
  verticalGradient(c, horizon, c.h, lighter(sea, 0.25), darker(sea, 0.25));
  if (c.rng.chance(0.5)) {  // island with a palm tree
    const double ix = c.rng.range(c.w * 0.6, c.w * 0.9);
    ellipse(c.cr, ix, horizon + 6, 110, 26);
    fillPath(c.cr, {0.93, 0.82, 0.55});
    cairo_move_to(c.cr, ix, horizon);
    cairo_curve_to(c.cr, ix + 10, horizon - 60, ix - 5, horizon - 110, ix + 20, horizon - 150);
    strokePath(c.cr, {0.5, 0.35, 0.2}, 9);
    for (int k = 0; k < 5; ++k) {
      // The five leaves fan over the upper half circle at 18, 54, 90, 126 and 162 degrees; the
      // angle is negative because y grows downwards. The leaf tips end 10 to 24 px below the
      // crown, which makes them droop.
      const double a = -M_PI * (0.1 + 0.2 * k);
      cairo_move_to(c.cr, ix + 20, horizon - 150);
      cairo_curve_to(c.cr, ix + 20 + std::cos(a) * 40, horizon - 170 + std::sin(a) * 40, ix + 20 + std::cos(a) * 80,
                     horizon - 150 + std::sin(a) * 30, ix + 20 + std::cos(a) * 95, horizon - 120 + std::sin(a) * 20);
      strokePath(c.cr, {0.2, 0.6, 0.25}, 10);
    }
  } else if (c.rng.chance(0.6)) {
    lighthouse(c, c.rng.range(c.w * 0.1, c.w * 0.3), horizon + 20, 230);
  }
  for (int i = 0; i < 14; ++i) {
    const double y = horizon + 20 + i * (c.h - horizon) / 14;
    const double x0 = c.rng.range(-50, c.w * 0.7);
    cairo_move_to(c.cr, x0, y);
    // Six steps of 18 px, alternately 4 px above and below the row, make one wavelet 108 px long.
    for (int k = 1; k <= 6; ++k) cairo_line_to(c.cr, x0 + k * 18, y + (k % 2 ? -4 : 4));
    strokePath(c.cr, {1, 1, 1}, 2.5, 0.45);
  }
  const int boats = c.rng.between(1, 3);
  for (int i = 0; i < boats; ++i) {
    const double y = horizon + (c.h - horizon) * c.rng.range(0.25, 0.75);
    // Each boat gets its own equal column of the width, with its centre moved by up to 30 px;
    // three boats start from 1/6, 1/2 and 5/6.
    const double x = c.w * (i + 0.5) / boats + c.rng.range(-30, 30);
    // Boats lower in the picture are nearer and so larger: 100 px below the horizon gives 45 + 25
    // = 70.
    sailboat(c, x, y, 45 + (y - horizon) * 0.25);
  }
  for (int i = 0, n = c.rng.between(2, 4); i < n; ++i)
    bird(c, c.rng.range(50, c.w - 50), c.rng.range(40, horizon - 60), c.rng.range(9, 16), {0.25, 0.25, 0.3});
}

namespace {
// Here x is the middle of the house and base the ground line. The walls take w by h, and the roof
// adds another half of w on top, so the total height is h + w / 2.
void house(Canvas& c, double x, double base, double w, double h, bool night) {
  cairo_t* cr = c.cr;
  Col wall = hsv(c.rng.range(0, 360), 0.3, 0.97);
  Col roof = hsv(c.rng.oneOf<double>({0, 10, 20, 210, 30}), 0.65, 0.7);
  // The chimney goes first so that the roof hides its foot. Its top is 0.35 w above the walls,
  // while the roof at that spot reaches from about 0.34 w down to 0.24 w, so lowering the chimney
  // would soon make it vanish.
  if (c.rng.chance(0.5)) {  // chimney
    cairo_rectangle(cr, x + w * 0.2, base - h - w * 0.35, w * 0.12, w * 0.3);
    fillOutlined(cr, {0.6, 0.35, 0.3}, 2);
    for (int k = 0; k < 3; ++k) {
      circle(cr, x + w * 0.26 + k * 8, base - h - w * 0.42 - k * 16, 7 + k * 3);
      fillPath(cr, {0.95, 0.95, 0.95}, 0.6);
    }
  }
  cairo_rectangle(cr, x - w / 2, base - h, w, h);
  fillOutlined(cr, wall, 2.5);
  // The eaves reach past the walls on both sides and 2 px below their top, which hides the seam
  // between the two shapes.
  polygon(cr, {{x - w * 0.62, base - h + 2}, {x, base - h - w * 0.5}, {x + w * 0.62, base - h + 2}});
  fillOutlined(cr, roof, 2.5);
  Col glass = night ? Col{1.0, 0.85, 0.35} : Col{0.65, 0.85, 0.97};
  const double ww = w * 0.2;
  for (int k = -1; k <= 1; k += 2) {
    cairo_rectangle(cr, x + k * w * 0.25 - ww / 2, base - h * 0.72, ww, ww);
    fillOutlined(cr, glass, 2);
    // Both window bars go into one path, each with its own move, and a single stroke draws the
    // cross.
    cairo_move_to(cr, x + k * w * 0.25, base - h * 0.72);
    cairo_line_to(cr, x + k * w * 0.25, base - h * 0.72 + ww);
    cairo_move_to(cr, x + k * w * 0.25 - ww / 2, base - h * 0.72 + ww / 2);
    cairo_line_to(cr, x + k * w * 0.25 + ww / 2, base - h * 0.72 + ww / 2);
    strokePath(cr, {1, 1, 1}, 2);
  }
  roundedRect(cr, x - w * 0.1, base - h * 0.42, w * 0.2, h * 0.42, 6);
  fillOutlined(cr, hsv(c.rng.range(0, 360), 0.5, 0.6), 2);
}
}  // namespace

void village(Canvas& c) {
  const Sky s = skyFor(c.rng.oneOf<int>({0, 1, 1, 2, 3}), c.rng);
  const double horizon = c.h * c.rng.range(0.45, 0.55);
  skyWithSun(c, s, horizon + 40);
  // Applied to the brightness of hills, leaves and grass so they match a night sky. Where 0.1 is
  // added, the scene keeps some light: 0.6 becomes 0.37 at night and 0.7 by day.
  const double dim = s.night ? 0.45 : 1.0;
  hills(c, horizon - 20, 30, 3, hsv(c.rng.range(90, 120), 0.4, 0.75 * dim));
  hills(c, horizon + 40, 20, 2, hsv(c.rng.range(85, 125), 0.55, 0.65 * dim));
  const int n = c.rng.between(2, 3);
  for (int i = 0; i < n; ++i) {
    const double x = c.w * (i + 0.5) / n + c.rng.range(-25, 25);
    const double w = c.rng.range(120, 160);
    house(c, x, horizon + 150 + c.rng.range(-15, 15), w, w * c.rng.range(0.75, 0.95), s.night);
  }
  for (int i = 0, t = c.rng.between(1, 3); i < t; ++i)
    roundTree(c, c.rng.chance(0.5) ? c.rng.range(20, 80) : c.rng.range(c.w - 80, c.w - 20), horizon + 170,
              c.rng.range(130, 190), hsv(c.rng.range(95, 135), 0.6, 0.6 * dim + 0.1));
  // Fence and flowers in front.
  const double fy = horizon + 215;
  cairo_move_to(c.cr, 0, fy);
  cairo_line_to(c.cr, c.w, fy);
  cairo_move_to(c.cr, 0, fy + 28);
  cairo_line_to(c.cr, c.w, fy + 28);
  strokePath(c.cr, {0.95, 0.93, 0.88}, 6);
  for (double x = 12; x < c.w; x += 34) {
    polygon(c.cr, {{x - 7, fy + 50}, {x - 7, fy - 12}, {x, fy - 22}, {x + 7, fy - 12}, {x + 7, fy + 50}});
    fillOutlined(c.cr, {0.97, 0.95, 0.9}, 1.5);
  }
  // The grass begins exactly where the pickets end, 50 px under the upper rail. The flowers below
  // need at least 75 px between that rail and the bottom edge, so with the lowest horizon the
  // picture has to be about 645 px tall or more.
  cairo_rectangle(c.cr, 0, fy + 50, c.w, c.h - fy - 50);
  fillPath(c.cr, hsv(c.rng.range(90, 120), 0.6, 0.6 * dim + 0.1));
  for (int i = 0; i < 26; ++i)
    flower(c, c.rng.range(10, c.w - 10), c.rng.range(fy + 65, c.h - 10), c.rng.range(9, 15), 5,
           hsv(c.rng.range(0, 360), 0.55, 1.0), {1.0, 0.85, 0.2});
}

void balloons(Canvas& c) {
  const Sky s = skyFor(c.rng.oneOf<int>({0, 1, 2}), c.rng);
  skyWithSun(c, s, c.h * 0.8);
  const double fields = c.h * c.rng.range(0.72, 0.8);
  for (int band = 0; band < 5; ++band) {
    const double y0 = fields + band * (c.h - fields) / 5;
    // Each field strip is filled right down to the bottom edge and the next one covers its lower
    // part, so the tilted borders between strips cannot leave gaps.
    polygon(c.cr, {{-5, y0 + c.rng.range(-8, 8)}, {c.w + 5, y0 + c.rng.range(-8, 8)}, {c.w + 5, c.h}, {-5, c.h}});
    fillPath(c.cr, hsv(c.rng.range(60, 130), 0.5, 0.6 + 0.07 * (band % 2)));
  }
  const int n = c.rng.between(3, 5);
  for (int i = 0; i < n; ++i) {
    const double r = c.rng.range(45, 85);
    // The upper limit keeps 20 px of sky over the balloon. The basket ends 1.98 r below y, so it
    // overlaps the field line by at most 0.18 r.
    const double x = c.w * (i + 0.5) / n + c.rng.range(-20, 20), y = c.rng.range(r + 20, fields - r * 1.8);
    cairo_t* cr = c.cr;
    // Builds the outline as the current path: an arc over the top from lower left to lower right,
    // then a curve down to the narrow mouth and one back up to the start of the arc. It is a
    // lambda because the path is needed twice, once for the clip, which uses it up, and once for
    // the outline.
    auto envelope = [&]() {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, M_PI * 0.85, M_PI * 2.15);
      cairo_curve_to(cr, x + r * 0.9, y + r * 0.8, x + r * 0.35, y + r * 1.25, x + r * 0.25, y + r * 1.4);
      cairo_line_to(cr, x - r * 0.25, y + r * 1.4);
      cairo_curve_to(cr, x - r * 0.35, y + r * 1.25, x - r * 0.9, y + r * 0.8, x - r * std::cos(M_PI * 0.15), y + r * std::sin(M_PI * 0.15));
      cairo_close_path(cr);
    };
    auto cols = palette(c.rng, 3, 0.75, 0.97);
    envelope();
    // The clip limits the straight stripes to the balloon shape. The restore has to come before
    // the outline and basket, or they would be cut off as well.
    cairo_save(cr);
    cairo_clip(cr);
    const int stripes = 6;
    for (int k = 0; k < stripes; ++k) {
      // The extra 1 px of width makes neighbouring stripes overlap, so no thin line shows between
      // them.
      cairo_rectangle(cr, x - r + k * 2 * r / stripes, y - r - 5, 2 * r / stripes + 1, r * 2.5);
      fillPath(cr, cols[std::size_t(k % 3)]);
    }
    cairo_restore(cr);
    envelope();
    strokePath(cr, darker(cols[0], 0.5), 2.5);
    cairo_move_to(cr, x - r * 0.25, y + r * 1.4);
    cairo_line_to(cr, x - r * 0.18, y + r * 1.7);
    cairo_move_to(cr, x + r * 0.25, y + r * 1.4);
    cairo_line_to(cr, x + r * 0.18, y + r * 1.7);
    strokePath(cr, {0.35, 0.25, 0.2}, 2);
    roundedRect(cr, x - r * 0.2, y + r * 1.7, r * 0.4, r * 0.28, 4);
    fillOutlined(cr, {0.65, 0.45, 0.25}, 2);
  }
}

void garden(Canvas& c) {
  const Sky s = skyFor(c.rng.oneOf<int>({0, 1, 1, 2}), c.rng);
  const double horizon = c.h * c.rng.range(0.35, 0.45);
  skyWithSun(c, s, horizon + 30);
  hills(c, horizon, 25, 3, hsv(c.rng.range(90, 120), 0.45, 0.8));
  verticalGradient(c, horizon + 60, c.h, hsv(100, 0.5, 0.75), hsv(110, 0.65, 0.55));
  const int rows = 5;
  const double hue = c.rng.range(0, 360);
  for (int r = 0; r < rows; ++r) {
    // Rows run from far to near, with flower sizes 12, 17, 22, 27 and 32, so the front flowers
    // overlap those behind.
    const double y = horizon + 70 + r * (c.h - horizon - 60) / rows;
    const double size = 12 + r * 5;
    // The gap grows with the flower size: 24 to 38 px in the far row, 64 to 102 px in the nearest.
    for (double x = c.rng.range(0, 30); x < c.w + 20; x += size * c.rng.range(2.0, 3.2)) {
      cairo_move_to(c.cr, x, y + size * 2.2);
      cairo_line_to(c.cr, x + c.rng.range(-4, 4), y);
      strokePath(c.cr, {0.2, 0.5, 0.2}, 2 + r * 0.6);
      const int kind = int(c.rng.next() % 3);
      // The rows share one base hue, and odd rows are turned by 120 degrees so neighbouring rows
      // differ. The sum may leave the range 0 to 360, which hsv wraps.
      Col col = hsv(hue + c.rng.range(-60, 60) + (r % 2) * 120, 0.65, 1.0);
      if (kind == 0) {
        flower(c, x, y, size, 5 + int(c.rng.next() % 4), col, {1, 0.85, 0.25});
      } else if (kind == 1) {  // tulip
        // Three points along the top, then one curve under the cup that ends where the path began,
        // so the outline closes.
        cairo_move_to(c.cr, x - size * 0.6, y - size * 0.9);
        cairo_line_to(c.cr, x - size * 0.3, y - size * 0.4);
        cairo_line_to(c.cr, x, y - size * 0.95);
        cairo_line_to(c.cr, x + size * 0.3, y - size * 0.4);
        cairo_line_to(c.cr, x + size * 0.6, y - size * 0.9);
        cairo_curve_to(c.cr, x + size * 0.7, y + size * 0.2, x - size * 0.7, y + size * 0.2, x - size * 0.6, y - size * 0.9);
        fillOutlined(c.cr, col, 1.5);
      } else {  // daisy
        flower(c, x, y, size * 1.1, 10, {0.98, 0.98, 0.96}, {1, 0.8, 0.1});
      }
    }
  }
  for (int i = 0, n = c.rng.between(2, 4); i < n; ++i) {  // butterflies
    const double x = c.rng.range(60, c.w - 60), y = c.rng.range(horizon - 100, horizon + 120), sz = c.rng.range(16, 26);
    Col wing = hsv(c.rng.range(0, 360), 0.7, 1.0);
    // Mirrors the wings around x; the body follows afterwards to cover the place where they meet.
    for (int k = -1; k <= 1; k += 2) {
      ellipse(c.cr, x + k * sz * 0.6, y - sz * 0.35, sz * 0.6, sz * 0.5);
      fillOutlined(c.cr, wing, 1.5);
      ellipse(c.cr, x + k * sz * 0.45, y + sz * 0.35, sz * 0.4, sz * 0.35);
      fillOutlined(c.cr, lighter(wing, 0.3), 1.5);
    }
    ellipse(c.cr, x, y, sz * 0.12, sz * 0.6);
    fillPath(c.cr, {0.2, 0.15, 0.1});
  }
}

void winter(Canvas& c) {
  const Sky s = skyFor(c.rng.oneOf<int>({0, 1, 3}), c.rng);
  const double horizon = c.h * c.rng.range(0.45, 0.55);
  skyWithSun(c, s, horizon + 20);
  Col snow{0.95, 0.97, 1.0}, shade{0.82, 0.88, 0.97};
  // The comma joins both assignments into one statement, so both depend on the night test.
  if (s.night) snow = {0.78, 0.82, 0.95}, shade = {0.62, 0.68, 0.85};
  hills(c, horizon - 10, 30, 3, shade);
  for (int i = 0, n = c.rng.between(3, 6); i < n; ++i)
    pineTree(c, c.rng.range(20, c.w - 20), horizon + c.rng.range(10, 40), c.rng.range(90, 140),
             hsv(150, 0.5, s.night ? 0.3 : 0.4), true);
  // This nearer slope is painted after the pines and can hide their feet, as its crest may rise to
  // 35 px below the horizon.
  hills(c, horizon + 70, 20, 2, snow);
  if (c.rng.chance(0.6)) {  // cabin with a lit window
    const double x = c.rng.range(c.w * 0.6, c.w * 0.8), base = horizon + 140, w = 130;
    cairo_rectangle(c.cr, x - w / 2, base - 80, w, 80);
    fillOutlined(c.cr, {0.55, 0.35, 0.22}, 2.5);
    for (int k = 1; k < 5; ++k) {
      cairo_move_to(c.cr, x - w / 2, base - 80 + k * 16);
      cairo_line_to(c.cr, x + w / 2, base - 80 + k * 16);
    }
    strokePath(c.cr, {0.4, 0.25, 0.15}, 2);
    polygon(c.cr, {{x - w * 0.65, base - 78}, {x, base - 150}, {x + w * 0.65, base - 78}});
    fillOutlined(c.cr, {0.97, 0.98, 1.0}, 2.5);
    cairo_rectangle(c.cr, x - 20, base - 60, 40, 30);
    fillOutlined(c.cr, {1.0, 0.82, 0.35}, 2);
  }
  // Snowman.
  const double sx = c.rng.range(c.w * 0.2, c.w * 0.45), base = c.h - c.rng.range(60, 110);
  const double r = c.rng.range(55, 70);
  // The balls are drawn from the bottom up, each overlapping the one below: by 0.25 r at the waist
  // and 0.15 r at the neck. Everything on the head is placed from its centre hy, and the hat ends
  // 4.55 r above base.
  circle(c.cr, sx, base - r, r);
  fillOutlined(c.cr, {1, 1, 1}, 2.5);
  circle(c.cr, sx, base - r * 2.45, r * 0.7);
  fillOutlined(c.cr, {1, 1, 1}, 2.5);
  circle(c.cr, sx, base - r * 3.5, r * 0.5);
  fillOutlined(c.cr, {1, 1, 1}, 2.5);
  const double hy = base - r * 3.5;
  for (int k = -1; k <= 1; k += 2) {
    circle(c.cr, sx + k * r * 0.18, hy - r * 0.08, r * 0.06);
    fillPath(c.cr, {0.1, 0.1, 0.1});
  }
  polygon(c.cr, {{sx, hy + r * 0.02}, {sx + r * 0.45, hy + r * 0.1}, {sx, hy + r * 0.14}});
  fillPath(c.cr, {1.0, 0.5, 0.1});
  Col scarf = hsv(c.rng.range(0, 360), 0.7, 0.85);
  roundedRect(c.cr, sx - r * 0.55, hy + r * 0.38, r * 1.1, r * 0.22, 6);
  fillOutlined(c.cr, scarf, 2);
  roundedRect(c.cr, sx + r * 0.15, hy + r * 0.45, r * 0.22, r * 0.6, 6);
  fillOutlined(c.cr, scarf, 2);
  cairo_rectangle(c.cr, sx - r * 0.42, hy - r * 0.5, r * 0.84, r * 0.12);
  cairo_rectangle(c.cr, sx - r * 0.28, hy - r * 1.05, r * 0.56, r * 0.56);
  fillPath(c.cr, {0.15, 0.15, 0.2});
  for (int k = 0; k < 3; ++k) {
    circle(c.cr, sx, base - r * 2.45 - r * 0.3 + k * r * 0.3, r * 0.07);
    fillPath(c.cr, {0.15, 0.15, 0.2});
  }
  // The flakes come last so that snow also falls in front of the snowman and the cabin.
  for (int i = 0; i < 90; ++i) {
    circle(c.cr, c.rng.range(0, c.w), c.rng.range(0, c.h), c.rng.range(1.5, 4));
    fillPath(c.cr, {1, 1, 1}, 0.85);
  }
}

void city(Canvas& c) {
  const Sky s = skyFor(c.rng.oneOf<int>({2, 3, 3, 1}), c.rng);
  const double ground = c.h * c.rng.range(0.68, 0.78);
  skyWithSun(c, s, ground);
  const double hue = c.rng.range(200, 290);
  for (int layer = 0; layer < 2; ++layer) {
    double x = -10;
    while (x < c.w) {
      // The front row is 60 px lower and a little darker, so the back row shows above it. The
      // width is at least 50, so x always advances and the loop ends.
      const double w = c.rng.range(50, 95), h = c.rng.range(120, 300) - layer * 60;
      Col body = hsv(hue + c.rng.range(-20, 20), 0.35, (s.night ? 0.35 : 0.6) - layer * 0.1);
      // The 2 px below the ground line close the joint with the water, which is painted over them
      // later.
      cairo_rectangle(c.cr, x, ground - h, w, h + 2);
      fillPath(c.cr, body);
      if (c.rng.chance(0.3)) {  // a spire or a roof step
        cairo_rectangle(c.cr, x + w * 0.4, ground - h - 25, w * 0.2, 25);
        fillPath(c.cr, body);
      }
      // Windows are 8 by 11 px, and the loop limits keep at least 4 px of wall to the right and
      // below. A building 50 wide and 120 tall gets 2 columns and 5 rows.
      for (double wy = ground - h + 12; wy < ground - 15; wy += 22)
        for (double wx = x + 8; wx < x + w - 12; wx += 16) {
          const bool lit = c.rng.chance(s.night ? 0.55 : 0.25);
          cairo_rectangle(c.cr, wx, wy, 8, 11);
          fillPath(c.cr, lit ? Col{1.0, 0.87, 0.45} : darker(body, 0.25));
        }
      x += w + c.rng.range(2, 12);
    }
  }
  Col water = s.night ? hsv(hue, 0.5, 0.3) : hsv(205, 0.5, 0.7);
  verticalGradient(c, ground, c.h, water, darker(water, 0.3));
  for (int i = 0; i < 30; ++i) {
    const double y = ground + c.rng.range(6, c.h - ground - 6), x = c.rng.range(0, c.w);
    cairo_move_to(c.cr, x, y);
    cairo_line_to(c.cr, x + c.rng.range(15, 45), y);
    strokePath(c.cr, {1.0, 0.87, 0.5}, 2.5, s.night ? 0.6 : 0.35);
  }
}

}  // namespace content::themes
