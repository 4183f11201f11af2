/*
 * Paints complete scenes on a cairo canvas: animals on a backdrop, a still life, abstract
 * patterns, a sea floor and a starry sky with a rocket. The painters share the Canvas, building a
 * path on its cairo context and then filling or stroking it, while c.w and c.h place the main
 * parts. Depth comes from call order alone, since later shapes cover earlier ones, so moving a
 * block changes what is hidden. Choices of colour, place and number come from c.rng, and an added
 * or removed draw alters what follows it. animal() and stillLife() pass positions or colours on to
 * small drawers in the unnamed namespaces, which leave the backdrop to their caller.
 */
#include <cmath>

#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

namespace {

// Fills the whole canvas, so it must run before the animal is drawn. The overlays are white at
// 0.18 to 0.35 alpha, which lets the gradient show through whichever one is picked.
void dottedBackground(Canvas& c, Col base) {
  verticalGradient(c, 0, c.h, lighter(base, 0.35), base);
  const int kind = int(c.rng.next() % 3);
  if (kind == 0) {
    // The row number is recovered from y by whole division, so the 56 in the loop step and the 56
    // in the divisor have to change together, and 28 with them as half of it.
    for (double y = 20; y < c.h; y += 56)
      for (double x = (int(y / 56) % 2) * 28 + 14; x < c.w; x += 56) {
        circle(c.cr, x, y, 10);
        fillPath(c.cr, {1, 1, 1}, 0.35);
      }
  } else if (kind == 1) {
    for (double a = 0; a < 2 * M_PI; a += M_PI / 10) {
      cairo_move_to(c.cr, c.w / 2, c.h * 0.45);
      cairo_line_to(c.cr, c.w / 2 + std::cos(a) * 900, c.h * 0.45 + std::sin(a) * 900);
      cairo_line_to(c.cr, c.w / 2 + std::cos(a + M_PI / 20) * 900, c.h * 0.45 + std::sin(a + M_PI / 20) * 900);
      cairo_close_path(c.cr);
      fillPath(c.cr, {1, 1, 1}, 0.18);
    }
  } else {
    // Stripes are 30 wide on a step of 60, leaving gaps as wide as the stripes.
    for (double x = -c.h; x < c.w; x += 60) {
      polygon(c.cr, {{x, c.h}, {x + 30, c.h}, {x + 30 + c.h, 0}, {x + c.h, 0}});
      fillPath(c.cr, {1, 1, 1}, 0.2);
    }
  }
  // Ground the animal stands on.
  ellipse(c.cr, c.w / 2, c.h * 0.9, c.w * 0.45, 45);
  fillPath(c.cr, darker(base, 0.2), 0.5);
}

// Draws pupils and highlights only. Whites or coloured discs, where an animal has them, are
// painted by the caller beforehand.
void eyes(Canvas& c, double x, double y, double gap, double r) {
  for (int k = -1; k <= 1; k += 2) {
    circle(c.cr, x + k * gap, y, r);
    fillPath(c.cr, {0.12, 0.1, 0.1});
    circle(c.cr, x + k * gap + r * 0.3, y - r * 0.35, r * 0.35);
    fillPath(c.cr, {1, 1, 1});
  }
}

void cheeks(Canvas& c, double x, double y, double gap, double r) {
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * gap, y, r, r * 0.6);
    fillPath(c.cr, {1.0, 0.55, 0.6}, 0.55);
  }
}

// The muzzle, eyes, cheeks, nose and whiskers all lie on the head ellipse and therefore follow it.
// The tail starts near the lower right of the body and is drawn over it.
void cat(Canvas& c, Col fur) {
  const double x = c.w / 2, y = c.h * 0.55;
  ellipse(c.cr, x, y + 150, 150, 130);  // body
  fillOutlined(c.cr, fur, 3);
  cairo_move_to(c.cr, x + 140, y + 220);
  cairo_curve_to(c.cr, x + 260, y + 200, x + 250, y + 60, x + 200, y + 40);
  strokePath(c.cr, darker(fur, 0.45), 30);
  cairo_move_to(c.cr, x + 140, y + 220);
  cairo_curve_to(c.cr, x + 260, y + 200, x + 250, y + 60, x + 200, y + 40);
  strokePath(c.cr, fur, 24);
  // k takes the values -1 and 1, so one set of offsets yields both ears, mirrored about x. The
  // pink triangle lies inside the outer one and has to follow it.
  for (int k = -1; k <= 1; k += 2) {
    polygon(c.cr, {{x + k * 135, y - 60}, {x + k * 120, y - 200}, {x + k * 30, y - 120}});
    fillOutlined(c.cr, fur, 3);
    polygon(c.cr, {{x + k * 118, y - 85}, {x + k * 112, y - 165}, {x + k * 60, y - 115}});
    fillPath(c.cr, {1.0, 0.7, 0.75});
  }
  ellipse(c.cr, x, y - 40, 150, 120);
  fillOutlined(c.cr, fur, 3);
  ellipse(c.cr, x, y + 10, 70, 45);
  fillPath(c.cr, lighter(fur, 0.6));
  eyes(c, x, y - 50, 55, 18);
  cheeks(c, x, y + 5, 90, 22);
  polygon(c.cr, {{x - 12, y - 8}, {x + 12, y - 8}, {x, y + 6}});
  fillPath(c.cr, {0.9, 0.4, 0.45});
  for (int k = -1; k <= 1; k += 2)
    for (int w = -1; w <= 1; ++w) {
      cairo_move_to(c.cr, x + k * 60, y + 10 + w * 12);
      cairo_line_to(c.cr, x + k * 150, y + w * 22);
      strokePath(c.cr, darker(fur, 0.5), 2);
    }
}

// The belly patch is laid on the body before the feather marks, since those would otherwise be
// hidden under it.
void owl(Canvas& c, Col feathers) {
  const double x = c.w / 2, y = c.h * 0.5;
  // Branch.
  cairo_move_to(c.cr, 0, y + 250);
  cairo_line_to(c.cr, c.w, y + 230);
  strokePath(c.cr, {0.45, 0.3, 0.18}, 26);
  ellipse(c.cr, x, y + 70, 160, 190);
  fillOutlined(c.cr, feathers, 3);
  ellipse(c.cr, x, y + 120, 100, 120);
  fillPath(c.cr, lighter(feathers, 0.55));
  // Nine half circles in a 3 by 3 grid, 40 apart across and 45 apart down. Sweeping from 0 to pi
  // gives the lower half, because y points down.
  for (int r = 0; r < 3; ++r)
    for (int k = -1; k <= 1; ++k) {
      cairo_arc(c.cr, x + k * 40, y + 70 + r * 45, 16, 0, M_PI);
      strokePath(c.cr, darker(feathers, 0.2), 3);
    }
  for (int k = -1; k <= 1; k += 2) {
    polygon(c.cr, {{x + k * 150, y - 60}, {x + k * 140, y - 170}, {x + k * 70, y - 100}});
    fillOutlined(c.cr, feathers, 3);
    circle(c.cr, x + k * 65, y - 40, 58);
    fillOutlined(c.cr, {1, 1, 1}, 3);
    circle(c.cr, x + k * 65, y - 40, 42);
    fillPath(c.cr, {1.0, 0.78, 0.2});
  }
  eyes(c, x, y - 40, 65, 22);
  polygon(c.cr, {{x - 16, y + 5}, {x + 16, y + 5}, {x, y + 35}});
  fillOutlined(c.cr, {1.0, 0.6, 0.15}, 2);
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * 50, y + 255, 28, 14);
    fillOutlined(c.cr, {1.0, 0.6, 0.15}, 2);
  }
}

// body colours the head in both variants, but the trunk only when panda is false; a panda's trunk
// uses dark. The ears use dark either way, which for a plain bear is a deeper shade of its fur.
void bear(Canvas& c, Col fur, bool panda) {
  const double x = c.w / 2, y = c.h * 0.5;
  Col body = panda ? Col{0.98, 0.98, 0.98} : fur;
  Col dark = panda ? Col{0.15, 0.15, 0.18} : darker(fur, 0.3);
  ellipse(c.cr, x, y + 200, 170, 140);
  fillOutlined(c.cr, panda ? dark : body, 3);
  ellipse(c.cr, x, y + 210, 100, 90);
  fillPath(c.cr, lighter(body, 0.4));
  for (int k = -1; k <= 1; k += 2) {
    circle(c.cr, x + k * 120, y - 110, 50);
    fillOutlined(c.cr, dark, 3);
    circle(c.cr, x + k * 120, y - 110, 25);
    fillPath(c.cr, panda ? Col{0.35, 0.35, 0.4} : lighter(fur, 0.4));
  }
  circle(c.cr, x, y, 160);
  fillOutlined(c.cr, body, 3);
  // The patches go on after the head and before eyes(), so the pupils end up on top of them. They
  // are centred at 58 either side, matching the gap passed to eyes().
  if (panda)
    for (int k = -1; k <= 1; k += 2) {
      ellipse(c.cr, x + k * 58, y - 15, 40, 52);
      fillPath(c.cr, dark);
    }
  eyes(c, x, y - 20, 58, 16);
  ellipse(c.cr, x, y + 55, 62, 46);
  fillPath(c.cr, panda ? Col{1, 1, 1} : lighter(fur, 0.5));
  ellipse(c.cr, x, y + 35, 22, 15);
  fillPath(c.cr, {0.15, 0.1, 0.1});
  cairo_arc(c.cr, x - 15, y + 60, 15, 0, M_PI);
  cairo_arc(c.cr, x + 15, y + 60, 15, 0, M_PI);
  strokePath(c.cr, {0.15, 0.1, 0.1}, 3);
  cheeks(c, x, y + 45, 110, 22);
}

// The face is a five-sided shape that narrows to a chin at y + 130, and the nose at y + 118 sits
// on that point. The ears are drawn earlier so the flat top of the face hides their bases.
void fox(Canvas& c, Col fur) {
  const double x = c.w / 2, y = c.h * 0.5;
  ellipse(c.cr, x, y + 210, 130, 130);
  fillOutlined(c.cr, fur, 3);
  ellipse(c.cr, x, y + 240, 70, 90);
  fillPath(c.cr, {1, 1, 1});
  cairo_move_to(c.cr, x - 120, y + 300);
  cairo_curve_to(c.cr, x - 300, y + 300, x - 260, y + 100, x - 200, y + 80);
  strokePath(c.cr, fur, 60);
  circle(c.cr, x - 205, y + 85, 28);
  fillPath(c.cr, {1, 1, 1});
  for (int k = -1; k <= 1; k += 2) {
    polygon(c.cr, {{x + k * 150, y - 40}, {x + k * 140, y - 220}, {x + k * 40, y - 120}});
    fillOutlined(c.cr, fur, 3);
    polygon(c.cr, {{x + k * 130, y - 70}, {x + k * 128, y - 180}, {x + k * 70, y - 120}});
    fillPath(c.cr, {0.25, 0.15, 0.12});
  }
  polygon(c.cr, {{x - 180, y - 60}, {x + 180, y - 60}, {x + 60, y + 110}, {x, y + 130}, {x - 60, y + 110}});
  fillOutlined(c.cr, fur, 3);
  polygon(c.cr, {{x - 160, y - 20}, {x - 20, y + 30}, {x, y + 128}, {x - 60, y + 108}});
  polygon(c.cr, {{x + 160, y - 20}, {x + 20, y + 30}, {x, y + 128}, {x + 60, y + 108}});
  fillPath(c.cr, {1, 1, 1});
  eyes(c, x, y - 10, 62, 17);
  circle(c.cr, x, y + 118, 16);
  fillPath(c.cr, {0.15, 0.1, 0.1});
}

// Starts with the lily pad so the body and feet rest on it. The eye bulges are drawn after the
// body and stand out above it.
void frog(Canvas& c, Col skin) {
  const double x = c.w / 2, y = c.h * 0.55;
  // Lily pad.
  ellipse(c.cr, x, y + 230, 280, 80);
  fillOutlined(c.cr, {0.3, 0.65, 0.3}, 3);
  ellipse(c.cr, x, y + 100, 200, 150);
  fillOutlined(c.cr, skin, 3);
  ellipse(c.cr, x, y + 150, 120, 80);
  fillPath(c.cr, lighter(skin, 0.55));
  for (int k = -1; k <= 1; k += 2) {
    circle(c.cr, x + k * 95, y - 60, 62);
    fillOutlined(c.cr, skin, 3);
    circle(c.cr, x + k * 95, y - 60, 42);
    fillPath(c.cr, {1, 1, 1});
    ellipse(c.cr, x + k * 150, y + 235, 60, 22);
    fillOutlined(c.cr, skin, 3);
  }
  // The gap of 95 repeats the offset of the white discs above, which keeps each pupil centred
  // across its disc. The pupils sit 2 units below the disc centres.
  eyes(c, x, y - 58, 95, 22);
  cairo_arc(c.cr, x, y + 20, 90, M_PI * 0.15, M_PI * 0.85);
  strokePath(c.cr, darker(skin, 0.5), 5);
  cheeks(c, x, y + 40, 130, 24);
}

// The feet are centred at y + 320, exactly the bottom of the body ellipse (90 + 230), so a change
// to the body's height has to be carried over to them.
void penguin(Canvas& c, Col accent) {
  const double x = c.w / 2, y = c.h * 0.5;
  ellipse(c.cr, x, y + 90, 170, 230);
  fillOutlined(c.cr, {0.15, 0.17, 0.25}, 3);
  ellipse(c.cr, x, y + 130, 120, 180);
  fillPath(c.cr, {0.98, 0.98, 0.98});
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * 70, y - 40, 50, 55);
    fillPath(c.cr, {0.98, 0.98, 0.98});
  }
  eyes(c, x, y - 45, 60, 15);
  polygon(c.cr, {{x - 25, y}, {x + 25, y}, {x, y + 35}});
  fillOutlined(c.cr, {1.0, 0.65, 0.15}, 2);
  cheeks(c, x, y + 20, 95, 20);
  roundedRect(c.cr, x - 150, y + 60, 300, 45, 20);  // scarf
  fillOutlined(c.cr, accent, 3);
  // The hanging end begins at y + 80 while the scarf band runs down to y + 105. This overlap of 25
  // units keeps the two pieces joined.
  roundedRect(c.cr, x + 50, y + 80, 50, 110, 18);
  fillOutlined(c.cr, accent, 3);
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * 60, y + 320, 55, 20);
    fillOutlined(c.cr, {1.0, 0.65, 0.15}, 2);
  }
}

// The carrot comes last so that it lies in front of the body, with its leaves drawn over the top
// of the root.
void rabbit(Canvas& c, Col fur) {
  const double x = c.w / 2, y = c.h * 0.58;
  ellipse(c.cr, x, y + 170, 150, 120);
  fillOutlined(c.cr, fur, 3);
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * 60, y - 230, 42, 120);
    fillOutlined(c.cr, fur, 3);
    ellipse(c.cr, x + k * 60, y - 225, 22, 90);
    fillPath(c.cr, {1.0, 0.72, 0.78});
  }
  ellipse(c.cr, x, y - 20, 145, 125);
  fillOutlined(c.cr, fur, 3);
  eyes(c, x, y - 35, 55, 17);
  cheeks(c, x, y + 20, 90, 22);
  ellipse(c.cr, x, y + 10, 14, 10);
  fillPath(c.cr, {0.95, 0.45, 0.55});
  // A carrot.
  polygon(c.cr, {{x + 110, y + 120}, {x + 170, y + 110}, {x + 140, y + 270}});
  fillOutlined(c.cr, {1.0, 0.55, 0.1}, 2.5);
  for (int k = -1; k <= 1; ++k) {
    cairo_move_to(c.cr, x + 140, y + 115);
    cairo_line_to(c.cr, x + 140 + k * 22, y + 70);
    strokePath(c.cr, {0.2, 0.65, 0.2}, 8);
  }
}

}  // namespace

// Draws the backdrop hue first and the animal's colour second. The two are independent, so an
// animal can land on a backdrop of similar hue.
void animal(Canvas& c, int kind) {
  Col bg = hsv(c.rng.range(0, 360), 0.35, 0.95);
  dottedBackground(c, bg);
  switch (kind % 8) {
    case 0: cat(c, c.rng.oneOf<Col>({{0.98, 0.62, 0.25}, {0.55, 0.55, 0.6}, {0.95, 0.92, 0.86}, {0.35, 0.3, 0.3}})); break;
    case 1: owl(c, hsv(c.rng.range(15, 40), 0.55, c.rng.range(0.55, 0.75))); break;
    case 2: bear(c, hsv(c.rng.range(20, 35), 0.6, c.rng.range(0.5, 0.7)), false); break;
    case 3: fox(c, hsv(c.rng.range(18, 30), 0.85, 0.95)); break;
    case 4: frog(c, hsv(c.rng.range(90, 130), 0.6, 0.8)); break;
    case 5: penguin(c, hsv(c.rng.range(0, 360), 0.7, 0.9)); break;
    case 6: rabbit(c, c.rng.oneOf<Col>({{0.98, 0.97, 0.95}, {0.85, 0.75, 0.65}, {0.75, 0.75, 0.78}})); break;
    // The colour passed here has no effect, because bear() reads fur only when panda is false.
    default: bear(c, {0.9, 0.9, 0.9}, true); break;
  }
}

namespace {

// (x, y) is the middle of the fruit. Two circles of radius 0.8 r, shifted 0.3 r to either side,
// are added before one fill and give a body 2.2 r wide, so it is broader than the r passed in
// suggests.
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

void orange(Canvas& c, double x, double y, double r, Col col) {
  circle(c.cr, x, y, r);
  fillOutlined(c.cr, col, 2.5);
  // Pores are placed in a square of half-width 0.6 r. Its corners are about 0.85 r from the
  // centre, so no pore falls outside the peel. The loop takes twenty draws from c.rng.
  for (int i = 0; i < 10; ++i) {
    circle(c.cr, x + c.rng.range(-r * 0.6, r * 0.6), y + c.rng.range(-r * 0.6, r * 0.6), 1.5);
    fillPath(c.cr, darker(col, 0.2), 0.6);
  }
  circle(c.cr, x - r * 0.35, y - r * 0.35, r * 0.22);
  fillPath(c.cr, {1, 1, 1}, 0.45);
  ellipse(c.cr, x + r * 0.1, y - r * 0.95, r * 0.25, r * 0.1);
  fillPath(c.cr, {0.25, 0.6, 0.25});
}

// The lower circle has radius 0.8 r and the upper 0.5 r, with centres 0.75 r apart. They overlap
// well, so the two read as one shape with a narrow top.
void pear(Canvas& c, double x, double y, double r, Col col) {
  circle(c.cr, x, y + r * 0.3, r * 0.8);
  circle(c.cr, x, y - r * 0.45, r * 0.5);
  fillOutlined(c.cr, col, 2.5);
  cairo_move_to(c.cr, x, y - r * 0.9);
  cairo_line_to(c.cr, x - r * 0.1, y - r * 1.25);
  strokePath(c.cr, {0.4, 0.25, 0.15}, 4);
}

void grapes(Canvas& c, double x, double y, double r, Col col) {
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4 - row; ++k) {
      // Rows hold 4, 3, 2 and 1 grapes, each centred on x. In row 0 the offsets run from -0.75 r
      // to 0.75 r, in row 3 the single grape is at 0. Dividing by 2.0 matters: whole division
      // would push rows 0 and 2 off centre.
      const double gx = x + (k - (3 - row) / 2.0) * r * 0.5, gy = y + row * r * 0.42 - r * 0.5;
      circle(c.cr, gx, gy, r * 0.28);
      fillOutlined(c.cr, col, 2);
      circle(c.cr, gx - r * 0.08, gy - r * 0.08, r * 0.07);
      fillPath(c.cr, {1, 1, 1}, 0.5);
    }
  ellipse(c.cr, x + r * 0.3, y - r * 0.85, r * 0.3, r * 0.14);
  fillPath(c.cr, {0.3, 0.6, 0.25});
}

void cherries(Canvas& c, double x, double y, double r) {
  for (int k = -1; k <= 1; k += 2) {
    cairo_move_to(c.cr, x + k * r * 0.4, y);
    // The end point does not depend on k, so both stems meet at (x + 0.1 r, y - 1.2 r). The cherry
    // is drawn after its stem and covers the lower end.
    cairo_curve_to(c.cr, x + k * r * 0.3, y - r * 0.6, x, y - r * 0.9, x + r * 0.1, y - r * 1.2);
    strokePath(c.cr, {0.35, 0.5, 0.2}, 3);
    circle(c.cr, x + k * r * 0.4, y + r * 0.1, r * 0.35);
    fillOutlined(c.cr, {0.85, 0.1, 0.2}, 2);
  }
}

}  // namespace

// Builds the scene from the wall forwards: window, table, flowers, vase, fruit, bowl, cherries.
// The side chosen for the vase also decides where the bowl and cherries go.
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
    // The window is 220 wide, so an upper limit of c.w - 260 leaves at least 40 units to the
    // right, equal to the left margin. The canvas has to be at least 300 wide for the range to
    // stay in order.
    const double wx = c.rng.range(40, c.w - 260), wy = 50;
    roundedRect(c.cr, wx, wy, 220, 200, 10);
    fillOutlined(c.cr, {0.7, 0.87, 0.98}, 8);
    cloud(c, wx + 100, wy + 80, 70);
    // The cloud is already painted, so the two crossing bars run in front of it. Both are added to
    // the path before a single stroke.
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
  // White squares go where column plus row is even. Rows are counted from the table edge, not from
  // the top of the canvas, so the cloth starts with a full square.
  if (c.rng.chance(0.6))  // gingham
    for (double x = 0; x < c.w; x += 40)
      for (double y = table; y < c.h; y += 40)
        if ((int(x / 40) + int((y - table) / 40)) % 2 == 0) {
          cairo_rectangle(c.cr, x, y, 40, 40);
          fillPath(c.cr, {1, 1, 1}, 0.4);
        }
  // Vase with flowers on one side.
  const bool vaseLeft = c.rng.chance(0.5);
  // On the left the vase stands at 0.2 of the width, with the bowl at 0.62 and the cherries at
  // 0.9. On the right the figures are mirrored to 0.8, 0.38 and 0.1.
  const double vx = vaseLeft ? c.w * 0.2 : c.w * 0.8;
  for (int i = 0; i < 5; ++i) {
    const double fx = vx + c.rng.range(-70, 70), fy = table - c.rng.range(230, 330);
    // Every stem starts 50 units below the vase's mouth at table - 140. The vase is painted after
    // this loop and hides that part, so the flowers seem to stand in it.
    cairo_move_to(c.cr, vx, table - 90);
    cairo_line_to(c.cr, fx, fy);
    strokePath(c.cr, {0.25, 0.55, 0.25}, 4);
    flower(c, fx, fy, c.rng.range(22, 32), 6, hsv(c.rng.range(0, 360), 0.6, 1.0), {1, 0.85, 0.3});
  }
  Col vase = hsv(c.rng.range(0, 360), 0.5, 0.75);
  // The outline runs down the right side and back up the left, mirrored about vx. Its base is at
  // table + 10, slightly below the table edge, so that the vase stands on the cloth.
  cairo_move_to(c.cr, vx - 30, table - 140);
  cairo_line_to(c.cr, vx + 30, table - 140);
  cairo_curve_to(c.cr, vx + 30, table - 90, vx + 70, table - 60, vx + 50, table + 10);
  cairo_line_to(c.cr, vx - 50, table + 10);
  cairo_curve_to(c.cr, vx - 70, table - 60, vx - 30, table - 90, vx - 30, table - 140);
  cairo_close_path(c.cr);
  fillOutlined(c.cr, vase, 3);
  // Bowl of fruit.
  const double bx = vaseLeft ? c.w * 0.62 : c.w * 0.38, by = table + 40;
  const double fr = 42;
  const int kinds = 5;
  // Six pieces in two layers of three. With fr = 42 the columns are 58.8 apart and the upper layer
  // is 46.2 higher. An apple is about 92 wide, so neighbours overlap and the heap looks full.
  for (int i = 0; i < 6; ++i) {
    const double fx = bx + (i % 3 - 1) * fr * 1.4 + (i >= 3 ? fr * 0.7 - fr * 0.7 : 0);
    const double fy = by - 30 - (i >= 3 ? fr * 1.1 : 0);
    // The kinds take different numbers of draws: apple picks a colour, orange scatters pores, pear
    // and grapes use none. The choice made here therefore affects later pieces and the bowl's
    // colour.
    switch (int(c.rng.next() % kinds)) {
      case 0: apple(c, fx, fy, fr, c.rng.oneOf<Col>({{0.9, 0.15, 0.15}, {0.55, 0.8, 0.2}, {0.95, 0.75, 0.2}})); break;
      case 1: orange(c, fx, fy, fr * 0.9, {1.0, 0.6, 0.1}); break;
      case 2: pear(c, fx, fy, fr * 0.9, {0.8, 0.85, 0.3}); break;
      case 3: grapes(c, fx, fy, fr * 1.1, {0.5, 0.25, 0.6}); break;
      // Reuses orange() with a smaller radius and a yellow colour for a fifth kind of fruit.
      default: orange(c, fx, fy, fr * 0.8, {1.0, 0.9, 0.25}); break;
    }
  }
  Col bowl = hsv(c.rng.range(0, 360), 0.45, 0.9);
  // Painted after the fruit so its front hides the undersides of the lower layer, whose centres
  // are only 10 units above the rim. Closing the path draws the straight rim from side to side.
  cairo_move_to(c.cr, bx - 170, by - 20);
  cairo_curve_to(c.cr, bx - 160, by + 110, bx + 160, by + 110, bx + 170, by - 20);
  cairo_close_path(c.cr);
  fillOutlined(c.cr, bowl, 3);
  // The dots run from bx - 110 to bx + 110 in steps of 44, which centres the row on the bowl.
  for (int k = 0; k < 6; ++k) {
    circle(c.cr, bx - 110 + k * 44, by + 30, 8);
    fillPath(c.cr, lighter(bowl, 0.6));
  }
  cherries(c, vaseLeft ? c.w * 0.9 : c.w * 0.1, table + 120, 40);
}

// Picks one of four designs by the remainder of kind; 3 and negative remainders take the default.
// cols is indexed modulo 5 throughout, so the 5 passed to palette() and those in the index
// expressions must agree.
void pattern(Canvas& c, int kind) {
  auto cols = palette(c.rng, 5, 0.6, 0.95);
  cairo_t* cr = c.cr;
  switch (kind % 4) {
    case 0: {  // mandala
      verticalGradient(c, 0, c.h, darker(cols[0], 0.55), darker(cols[1], 0.65));
      const double x = c.w / 2, y = c.h / 2;
      // Runs from the outside in, because each ring is painted over the larger one before it. Ring
      // 7 has 20 petals and r = 308, ring 1 has 8 petals and r = 44.
      for (int ring = 7; ring >= 1; --ring) {
        const int petals = 6 + ring * 2;
        const double r = ring * 44;
        for (int i = 0; i < petals; ++i) {
          // The extra ring * 0.2 radians turns each ring a little against its neighbour, so the
          // petals do not line up in spokes.
          const double a = i * 2 * M_PI / petals + ring * 0.2;
          cairo_save(cr);
          cairo_translate(cr, x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75);
          cairo_rotate(cr, a);
          ellipse(cr, 0, 0, r * 0.32, r * 0.14 + 6);
          // Cairo keeps the current path across a restore, so the petal stays where it was placed
          // although the translation and rotation are gone before it is filled.
          cairo_restore(cr);
          fillOutlined(cr, cols[std::size_t(ring % 5)], 2);
        }
        circle(cr, x, y, r * 0.45);
        fillPath(cr, lighter(cols[std::size_t((ring + 2) % 5)], 0.2), 0.5);
      }
      star(cr, x, y, 40, 18, 8);
      fillOutlined(cr, {1, 0.9, 0.4}, 2);
      break;
    }
    case 1: {  // quilt of tiles
      // The three sizes fit 6, 4 and 3 times into 318. On a canvas whose sides are not whole
      // multiples of the chosen size, the last tiles run over the edge and are cut off.
      const double s = c.rng.oneOf<double>({53, 79.5, 106});
      for (double ty = 0; ty < c.h; ty += s)
        for (double tx = 0; tx < c.w; tx += s) {
          // Both colours may come out the same. The tile is still readable then, since its ground
          // is lightened and the shape is not.
          Col a = cols[c.rng.next() % 5], b = cols[c.rng.next() % 5];
          cairo_rectangle(cr, tx, ty, s, s);
          fillPath(cr, lighter(a, 0.3));
          switch (int(c.rng.next() % 4)) {
            case 0: polygon(cr, {{tx, ty}, {tx + s, ty}, {tx, ty + s}}); break;
            case 1: circle(cr, tx + s / 2, ty + s / 2, s * 0.35); break;
            // A quarter disc around the tile's top left corner. The line back to that corner turns
            // the arc into a pie slice before it is closed.
            case 2: cairo_arc(cr, tx, ty, s * 0.8, 0, M_PI / 2); cairo_line_to(cr, tx, ty); cairo_close_path(cr); break;
            default: star(cr, tx + s / 2, ty + s / 2, s * 0.42, s * 0.18, 5); break;
          }
          // One fill serves all four cases, so a case should only build a path and leave the
          // painting to this line.
          fillPath(cr, b);
        }
      break;
    }
    case 2: {  // waves
      // Each band is filled from its wavy top down to below the canvas, and the next one covers
      // all but a strip of it. Band 0 starts at -30 with waves of 22, so its edge stays above the
      // canvas and leaves no bare gap at the top.
      for (int band = 0; band < 18; ++band) {
        const double y0 = band * c.h / 16 - 30;
        cairo_move_to(cr, 0, c.h + 10);
        cairo_line_to(cr, 0, y0);
        for (double x = 0; x <= c.w + 40; x += 40)
          cairo_line_to(cr, x, y0 + std::sin(x / 60 + band * 0.8) * 22);
        cairo_line_to(cr, c.w + 40, c.h + 10);
        cairo_close_path(cr);
        fillPath(cr, mix(cols[std::size_t(band % 5)], lighter(cols[std::size_t((band + 1) % 5)], 0.2), 0.3));
      }
      for (int i = 0; i < 12; ++i) {
        circle(cr, c.rng.range(0, c.w), c.rng.range(0, c.h), c.rng.range(8, 22));
        fillPath(cr, {1, 1, 1}, 0.35);
      }
      break;
    }
    default: {  // confetti and rainbow
      verticalGradient(c, 0, c.h, lighter(cols[0], 0.7), lighter(cols[1], 0.5));
      const double x = c.w / 2, y = c.h * 0.75;
      for (int k = 0; k < 7; ++k) {
        // Radii shrink by 30 from 300 to 120, equal to the stroke width, so the bands touch
        // without gaps. Sweeping from pi to 2 pi gives the upper half of the circle.
        cairo_arc(cr, x, y, 300 - k * 30, M_PI, 2 * M_PI);
        strokePath(cr, hsv(k * 45, 0.65, 0.95), 30);
      }
      cloud(c, x - 250, y, 140);
      cloud(c, x + 250, y, 140);
      for (int i = 0; i < 60; ++i) {
        const double cx = c.rng.range(0, c.w), cy = c.rng.range(0, c.h);
        if (c.rng.chance(0.5)) star(cr, cx, cy, 14, 6, 5, c.rng.range(0, 1));
        else circle(cr, cx, cy, 7);
        fillPath(cr, cols[c.rng.next() % 5]);
      }
      break;
    }
  }
}

// Layers the sea from back to front: water, light rays, sand, plants, starfish, fish, bubbles.
// sand is the shared reference height, and plants, fish and bubbles are all placed relative to it.
void underwater(Canvas& c) {
  cairo_t* cr = c.cr;
  Col deep = hsv(c.rng.range(190, 220), 0.8, 0.55);
  verticalGradient(c, 0, c.h, lighter(deep, 0.45), deep);
  for (int i = 0; i < 5; ++i) {  // light rays
    const double x = c.rng.range(0, c.w);
    // A ray is 50 wide at the surface and 100 wide at its foot, leaning right. It stops at 0.8 of
    // the height, just above the sand level at 0.82.
    polygon(cr, {{x - 20, 0}, {x + 30, 0}, {x + 140, c.h * 0.8}, {x + 40, c.h * 0.8}});
    fillPath(cr, {1, 1, 1}, 0.08);
  }
  const double sand = c.h * 0.82;
  hills(c, sand, 15, 4, {0.93, 0.84, 0.6});
  for (int i = 0; i < 7; ++i) {  // seaweed
    const double x = c.rng.range(10, c.w - 10), h = c.rng.range(120, 260);
    cairo_move_to(cr, x, sand + 20);
    // Odd k bends right and even k left by 14 units, giving a zigzag of six pieces. The root lies
    // 20 units below the sand level.
    for (int k = 1; k <= 6; ++k) cairo_line_to(cr, x + (k % 2 ? 14 : -14), sand + 20 - h * k / 6);
    strokePath(cr, hsv(c.rng.range(100, 150), 0.6, 0.6), 10);
  }
  for (int i = 0; i < 3; ++i) {  // coral
    const double x = c.rng.range(40, c.w - 40);
    // The range passes 360 to reach from pink over red into orange in one span, so it relies on
    // hsv() treating 380 like 20.
    Col coral = hsv(c.rng.range(330, 380), 0.6, 0.95);
    for (int k = 0; k < 5; ++k) {
      cairo_move_to(cr, x, sand + 20);
      // Five branches fan out from one root, with tips from -36 to 36 in steps of 18. The odd ones
      // are 30 units taller, and a circle wider than the stroke makes a knob on each tip.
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
    const double x = c.rng.range(80, c.w - 80), y = c.rng.range(60, sand - 80), s = c.rng.range(35, 65);
    const bool left = c.rng.chance(0.5);
    // d is the direction the fish faces and mirrors every horizontal offset. With s = 50 and
    // facing right, the tail spans x - 40 to x - 70 and the eye is at x + 27.5. The tail is drawn
    // first so the body covers its inner point.
    const double d = left ? -1 : 1;
    Col body = hsv(c.rng.range(0, 360), 0.75, 1.0);
    polygon(cr, {{x - d * s * 0.8, y}, {x - d * s * 1.4, y - s * 0.5}, {x - d * s * 1.4, y + s * 0.5}});
    fillOutlined(cr, darker(body, 0.1), 2);
    ellipse(cr, x, y, s, s * 0.6);
    fillOutlined(cr, body, 2.5);
    // The stripes lie 0.1 s and 0.45 s behind the middle and reach 0.5 s up and down. The body is
    // still slightly taller than that at both places, so they do not stick out.
    for (int k = 0; k < 2; ++k) {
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

// Paints sky, stars, planets and the rocket in that order. Positions are drawn independently, so a
// later planet may cover an earlier one and the rocket may cover either.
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
    const double x = c.rng.range(80, c.w - 80), y = c.rng.range(80, c.h - 120), r = c.rng.range(40, 110);
    Col col = hsv(c.rng.range(0, 360), 0.6, 0.9);
    const bool ring = c.rng.chance(0.5);
    if (ring) {
      // The far half of the ring is stroked before the globe and the near half after it, so the
      // ring appears to pass around the planet. Flattening by 0.3 turns a radius of 1.7 r into an
      // ellipse 0.51 r high: with r = 100, half-axes of 170 and 51.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, -0.3);
      cairo_scale(cr, 1, 0.3);
      cairo_arc(cr, 0, 0, r * 1.7, M_PI, 2 * M_PI);
      // Restoring before the stroke is what keeps the line evenly 8 wide. Under the flattened
      // scale the pen would be squashed too.
      cairo_restore(cr);
      strokePath(cr, lighter(col, 0.5), 8);
    }
    // The gradient starts in a small circle up and to the left of the centre and ends at the rim,
    // which lights the globe from that side.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    Col l = lighter(col, 0.4), d = darker(col, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    circle(cr, x, y, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this only gives up the one from
    // the create call. Without it each planet would leak a pattern.
    cairo_pattern_destroy(p);
    for (int k = 0; k < 3; ++k) {
      // Spots lie within half a radius in x and y. Even at the corner of that square their far
      // edge stays inside the globe.
      ellipse(cr, x + c.rng.range(-r * 0.5, r * 0.5), y + c.rng.range(-r * 0.5, r * 0.5), r * 0.18, r * 0.12);
      fillPath(cr, darker(col, 0.2), 0.5);
    }
    // Must repeat the rotation and scale used for the far half, or the two arcs no longer meet at
    // the sides.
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
  // From here to the restore, coordinates are the rocket's own: the nose is at y = -110, the flame
  // points down, and the tilt is at most 0.6 radians, about 34 degrees.
  cairo_save(cr);
  cairo_translate(cr, rx, ry);
  cairo_rotate(cr, c.rng.range(-0.6, 0.6));
  // The outer flame ends between 140 and 170, longer than the inner one at 110. Both start at 70
  // and the hull reaches 75, so their upper edges are hidden.
  polygon(cr, {{-22, 70}, {0, 140 + c.rng.range(0, 30)}, {22, 70}});
  fillPath(cr, {1.0, 0.6, 0.15});
  polygon(cr, {{-12, 70}, {0, 110}, {12, 70}});
  fillPath(cr, {1.0, 0.95, 0.4});
  Col fin = hsv(c.rng.range(0, 360), 0.75, 0.9);
  // Both fins are added before one fill. The hull comes later and covers their inner edges, which
  // makes them look attached.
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
  // Returns the context to the state it had before the rocket, so the caller does not inherit the
  // shift and tilt.
  cairo_restore(cr);
}

}  // namespace content::themes
