// The still-life picture: fruit in a bowl and a vase on a table by a wall.
#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

namespace {

// The body is two overlapping circles side by side, reaching 1.1 r to each side of x. Highlight,
// stem and leaf go on top and scale with r.
void apple(Canvas& c, double x, double y, double r, Col col) {
  cairo_t* cr = c.cr;
  circle(cr, x - r * 0.3, y, r * 0.8);
  circle(cr, x + r * 0.3, y, r * 0.8);
  fillOutlined(cr, col, 2.5);
  ellipse(cr, x - r * 0.4, y - r * 0.35, r * 0.2, r * 0.3);
  fillPath(cr, {1, 1, 1}, 0.5);
  cairo_move_to(cr, x, y - r * 0.6);
  cairo_line_to(cr, x + r * 0.1, y - r * 1.05);
  strokePath(cr, {0.4, 0.25, 0.15}, 4);
  ellipse(cr, x + r * 0.3, y - r * 0.95, r * 0.25, r * 0.12);
  fillPath(cr, {0.25, 0.65, 0.25});
}

// Also serves for the yellow fruit in stillLife(), through col and a smaller r.
void orange(Canvas& c, double x, double y, double r, Col col) {
  circle(c.cr, x, y, r);
  fillOutlined(c.cr, col, 2.5);
  for (int i = 0; i < 10; ++i) {
    // Offsets of up to 0.6 r on both axes put a pore at most about 0.85 r from the centre, so it
    // stays on the skin.
    circle(c.cr, x + c.rng.range(-r * 0.6, r * 0.6), y + c.rng.range(-r * 0.6, r * 0.6), 1.5);
    fillPath(c.cr, darker(col, 0.2), 0.6);
  }
  circle(c.cr, x - r * 0.35, y - r * 0.35, r * 0.22);
  fillPath(c.cr, {1, 1, 1}, 0.45);
  ellipse(c.cr, x + r * 0.1, y - r * 0.95, r * 0.25, r * 0.1);
  fillPath(c.cr, {0.25, 0.6, 0.25});
}

// A wide lower circle and a narrow upper one go into one path, so a single fill colours belly and
// neck together.
void pear(Canvas& c, double x, double y, double r, Col col) {
  circle(c.cr, x, y + r * 0.3, r * 0.8);
  circle(c.cr, x, y - r * 0.45, r * 0.5);
  fillOutlined(c.cr, col, 2.5);
  cairo_move_to(c.cr, x, y - r * 0.9);
  cairo_line_to(c.cr, x - r * 0.1, y - r * 1.25);
  strokePath(c.cr, {0.4, 0.25, 0.15}, 4);
}

// Builds a triangle of 4, 3, 2 and 1 berries from the top down; later berries overlap earlier ones
// because the spacing of 0.5 r is less than their diameter of 0.56 r.
void grapes(Canvas& c, double x, double y, double r, Col col) {
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4 - row; ++k) {
      // Centres each row on x: row 0 has steps -1.5, -0.5, 0.5 and 1.5, row 3 just 0. Dividing by
      // 2.0 keeps the half steps.
      const double gx = x + (k - (3 - row) / 2.0) * r * 0.5, gy = y + row * r * 0.42 - r * 0.5;
      circle(c.cr, gx, gy, r * 0.28);
      fillOutlined(c.cr, col, 2);
      circle(c.cr, gx - r * 0.08, gy - r * 0.08, r * 0.07);
      fillPath(c.cr, {1, 1, 1}, 0.5);
    }
  ellipse(c.cr, x + r * 0.3, y - r * 0.85, r * 0.3, r * 0.14);
  fillPath(c.cr, {0.3, 0.6, 0.25});
}

// Both stems end at the same point above the fruit. Each cherry is painted after its own stem and
// covers the lower end.
void cherries(Canvas& c, double x, double y, double r) {
  for (int k = -1; k <= 1; k += 2) {
    cairo_move_to(c.cr, x + k * r * 0.4, y);
    cairo_curve_to(c.cr, x + k * r * 0.3, y - r * 0.6, x, y - r * 0.9, x + r * 0.1, y - r * 1.2);
    strokePath(c.cr, {0.35, 0.5, 0.2}, 3);
    circle(c.cr, x + k * r * 0.4, y + r * 0.1, r * 0.35);
    fillOutlined(c.cr, {0.85, 0.1, 0.2}, 2);
  }
}

}  // namespace

// Paints from the wall forward to the cherries, so the order of the steps is the depth of the
// scene. The table height and the side chosen for the vase place everything in front of the wall.
void stillLife(Canvas& c) {
  Col wall = hsv(c.rng.range(0, 360), 0.25, 0.95);
  verticalGradient(c, 0, c.h, wall, darker(wall, 0.12));
  if (c.rng.chance(0.5))
    for (double x = 0; x < c.w; x += 48) {
      cairo_rectangle(c.cr, x, 0, 20, c.h);
      fillPath(c.cr, {1, 1, 1}, 0.25);
    }
  // A window with a view, sometimes.
  if (c.rng.chance(0.5)) {
    // The window is 220 wide, so this range leaves at least 40 px on either side.
    const double wx = c.rng.range(40, c.w - 260), wy = 50;
    roundedRect(c.cr, wx, wy, 220, 200, 10);
    fillOutlined(c.cr, {0.7, 0.87, 0.98}, 8);
    cloud(c, wx + 100, wy + 80, 70);
    cairo_move_to(c.cr, wx + 110, wy);
    cairo_line_to(c.cr, wx + 110, wy + 200);
    cairo_move_to(c.cr, wx, wy + 100);
    cairo_line_to(c.cr, wx + 220, wy + 100);
    strokePath(c.cr, {0.97, 0.95, 0.9}, 8);
  }
  const double table = c.h * c.rng.range(0.62, 0.7);
  Col cloth = hsv(c.rng.range(0, 360), 0.55, 0.85);
  cairo_rectangle(c.cr, 0, table, c.w, c.h - table);
  fillPath(c.cr, cloth);
  if (c.rng.chance(0.6))  // gingham
    for (double x = 0; x < c.w; x += 40)
      for (double y = table; y < c.h; y += 40)
        if ((int(x / 40) + int((y - table) / 40)) % 2 == 0) {
          // Rows are counted from the table's edge, so the top left square is white at any table
          // height. At x = 40 in the first row the sum is 1 and the cloth shows; at x = 80 it is 2
          // and white again.
          cairo_rectangle(c.cr, x, y, 40, 40);
          fillPath(c.cr, {1, 1, 1}, 0.4);
        }
  // Vase with flowers on one side.
  const bool vaseLeft = c.rng.chance(0.5);
  // The bowl later takes the other side. With a width of 636 and the vase on the left, the vase
  // stands at about 127 and the bowl spans about 224 to 564.
  const double vx = vaseLeft ? c.w * 0.2 : c.w * 0.8;
  for (int i = 0; i < 5; ++i) {
    const double fx = vx + c.rng.range(-70, 70), fy = table - c.rng.range(230, 330);
    // Stems start 50 px below the vase's mouth, and the vase is painted after them, so they seem
    // to come out of it.
    cairo_move_to(c.cr, vx, table - 90);
    cairo_line_to(c.cr, fx, fy);
    strokePath(c.cr, {0.25, 0.55, 0.25}, 4);
    flower(c, fx, fy, c.rng.range(22, 32), 6, hsv(c.rng.range(0, 360), 0.6, 1.0), {1, 0.85, 0.3});
  }
  Col vase = hsv(c.rng.range(0, 360), 0.5, 0.75);
  cairo_move_to(c.cr, vx - 30, table - 140);
  cairo_line_to(c.cr, vx + 30, table - 140);
  cairo_curve_to(c.cr, vx + 30, table - 90, vx + 70, table - 60, vx + 50, table + 10);
  // The foot lies 10 px below the table's back edge, so the vase stands on the cloth.
  cairo_line_to(c.cr, vx - 50, table + 10);
  cairo_curve_to(c.cr, vx - 70, table - 60, vx - 30, table - 90, vx - 30, table - 140);
  cairo_close_path(c.cr);
  fillOutlined(c.cr, vase, 3);
  // Bowl of fruit.
  const double bx = vaseLeft ? c.w * 0.62 : c.w * 0.38, by = table + 40;
  const double fr = 42;
  const int kinds = 5;
  for (int i = 0; i < 6; ++i) {
    const double fx = bx + (i % 3 - 1) * fr * 1.4 + (i >= 3 ? fr * 0.7 - fr * 0.7 : 0);
    // The first three fruits form the lower row and the last three sit 46.2 px higher, painted
    // over the lower ones.
    const double fy = by - 30 - (i >= 3 ? fr * 1.1 : 0);
    // The number of kinds must match the cases, with the default taking the last value. Some kinds
    // use random draws of their own, so the choice also changes what follows.
    switch (int(c.rng.next() % kinds)) {
      case 0: apple(c, fx, fy, fr, c.rng.oneOf<Col>({{0.9, 0.15, 0.15}, {0.55, 0.8, 0.2}, {0.95, 0.75, 0.2}})); break;
      case 1: orange(c, fx, fy, fr * 0.9, {1.0, 0.6, 0.1}); break;
      case 2: pear(c, fx, fy, fr * 0.9, {0.8, 0.85, 0.3}); break;
      case 3: grapes(c, fx, fy, fr * 1.1, {0.5, 0.25, 0.6}); break;
      default: orange(c, fx, fy, fr * 0.8, {1.0, 0.9, 0.25}); break;
    }
  }
  Col bowl = hsv(c.rng.range(0, 360), 0.45, 0.9);
  // Painted after the fruit to hide the parts below the rim; closing the path draws the rim as a
  // straight line.
  cairo_move_to(c.cr, bx - 170, by - 20);
  cairo_curve_to(c.cr, bx - 160, by + 110, bx + 160, by + 110, bx + 170, by - 20);
  cairo_close_path(c.cr);
  fillOutlined(c.cr, bowl, 3);
  for (int k = 0; k < 6; ++k) {
    // Six dots 44 px apart run from -110 to 110, centred on the bowl.
    circle(c.cr, bx - 110 + k * 44, by + 30, 8);
    fillPath(c.cr, lighter(bowl, 0.6));
  }
  // The cherries go near the edge away from the vase.
  cherries(c, vaseLeft ? c.w * 0.9 : c.w * 0.1, table + 120, 40);
}

}  // namespace content::themes
