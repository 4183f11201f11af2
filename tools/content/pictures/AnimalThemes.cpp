// The animal pictures: eight cartoon animals in front of a patterned backdrop.
#include <cmath>

#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

namespace {

// Covers the canvas with a vertical gradient, then lays one of three translucent white overlays on
// it: dots, rays or slanted stripes. The overlay is chosen by a draw on c.rng before the animal's
// colour is drawn, so adding a draw here would shift the colours that follow.
void dottedBackground(Canvas& c, Col base) {
  verticalGradient(c, 0, c.h, lighter(base, 0.35), base);
  const int kind = int(c.rng.next() % 3);
  if (kind == 0) {
    // Odd rows start half a step to the right: y = 20 is row 0 and begins at x = 14, y = 76 is row
    // 1 and begins at x = 42.
    for (double y = 20; y < c.h; y += 56)
      for (double x = (int(y / 56) % 2) * 28 + 14; x < c.w; x += 56) {
        circle(c.cr, x, y, 10);
        fillPath(c.cr, {1, 1, 1}, 0.35);
      }
  } else if (kind == 1) {
    // Each wedge is pi/20 wide on a pi/10 step, so lit and plain sectors have equal width. The
    // wedges end about 900 units from their centre, and a corner further away than that stays
    // plain.
    for (double a = 0; a < 2 * M_PI; a += M_PI / 10) {
      cairo_move_to(c.cr, c.w / 2, c.h * 0.45);
      cairo_line_to(c.cr, c.w / 2 + std::cos(a) * 900, c.h * 0.45 + std::sin(a) * 900);
      cairo_line_to(c.cr, c.w / 2 + std::cos(a + M_PI / 20) * 900, c.h * 0.45 + std::sin(a + M_PI / 20) * 900);
      cairo_close_path(c.cr);
      fillPath(c.cr, {1, 1, 1}, 0.18);
    }
  } else {
    // A stripe leans right by c.h on its way up, so the loop has to start at -c.h: that first
    // stripe meets the top edge at x = 0 and keeps the upper left corner covered.
    for (double x = -c.h; x < c.w; x += 60) {
      polygon(c.cr, {{x, c.h}, {x + 30, c.h}, {x + 30 + c.h, 0}, {x + c.h, 0}});
      fillPath(c.cr, {1, 1, 1}, 0.2);
    }
  }
  // Ground the animal stands on.
  ellipse(c.cr, c.w / 2, c.h * 0.9, c.w * 0.45, 45);
  fillPath(c.cr, darker(base, 0.2), 0.5);
}

void eyes(Canvas& c, double x, double y, double gap, double r) {
  for (int k = -1; k <= 1; k += 2) {
    circle(c.cr, x + k * gap, y, r);
    fillPath(c.cr, {0.12, 0.1, 0.1});
    circle(c.cr, x + k * gap + r * 0.3, y - r * 0.35, r * 0.35);
    fillPath(c.cr, {1, 1, 1});
  }
}

// Uses the same half-distance gap as eyes(). The blush is translucent and tints what is already
// there, so the face has to be filled first.
void cheeks(Canvas& c, double x, double y, double gap, double r) {
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * gap, y, r, r * 0.6);
    fillPath(c.cr, {1.0, 0.55, 0.6}, 0.55);
  }
}

// Paints back to front: body, tail, ears, then the head, which hides the lower edges of the ears.
// Only the anchor (x, y) follows the canvas size; the offsets are fixed units, so the cat does not
// scale.
void cat(Canvas& c, Col fur) {
  const double x = c.w / 2, y = c.h * 0.55;
  ellipse(c.cr, x, y + 150, 150, 130);  // body
  fillOutlined(c.cr, fur, 3);
  cairo_move_to(c.cr, x + 140, y + 220);
  cairo_curve_to(c.cr, x + 260, y + 200, x + 250, y + 60, x + 200, y + 40);
  strokePath(c.cr, darker(fur, 0.45), 30);
  // The same curve is laid down a second time for a narrower stroke. Width 24 over width 30 leaves
  // a darker rim of 3 units on either side of the tail.
  cairo_move_to(c.cr, x + 140, y + 220);
  cairo_curve_to(c.cr, x + 260, y + 200, x + 250, y + 60, x + 200, y + 40);
  strokePath(c.cr, fur, 24);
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
  // Three whiskers a side, 12 units apart at the muzzle and 22 apart at the tips, so they fan out.
  for (int k = -1; k <= 1; k += 2)
    for (int w = -1; w <= 1; ++w) {
      cairo_move_to(c.cr, x + k * 60, y + 10 + w * 12);
      cairo_line_to(c.cr, x + k * 150, y + w * 22);
      strokePath(c.cr, darker(fur, 0.5), 2);
    }
}

// The branch goes first so the body covers it, and the feet go last so they lie over both.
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
  for (int r = 0; r < 3; ++r)
    for (int k = -1; k <= 1; ++k) {
      cairo_arc(c.cr, x + k * 40, y + 70 + r * 45, 16, 0, M_PI);
      strokePath(c.cr, darker(feathers, 0.2), 3);
    }
  for (int k = -1; k <= 1; k += 2) {
    polygon(c.cr, {{x + k * 150, y - 60}, {x + k * 140, y - 170}, {x + k * 70, y - 100}});
    fillOutlined(c.cr, feathers, 3);
    // The discs are centred at 65 either side and at y - 40, the same figures the eyes() call
    // below uses. Move them together or the pupils leave their discs.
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

// Draws both bears from one set of shapes. With panda set, fur is ignored: body, limbs, ears and
// muzzle take fixed light and dark tones instead.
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

// The tail is one stroke 60 wide, and its white tip is a circle of radius 28, just under half that
// width, so it stays within the stroke.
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
  // Mirrored cheek patches, both added before one fill. They meet at y + 128, two units above the
  // chin of the face polygon.
  polygon(c.cr, {{x - 160, y - 20}, {x - 20, y + 30}, {x, y + 128}, {x - 60, y + 108}});
  polygon(c.cr, {{x + 160, y - 20}, {x + 20, y + 30}, {x, y + 128}, {x + 60, y + 108}});
  fillPath(c.cr, {1, 1, 1});
  eyes(c, x, y - 10, 62, 17);
  circle(c.cr, x, y + 118, 16);
  fillPath(c.cr, {0.15, 0.1, 0.1});
}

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
  eyes(c, x, y - 58, 95, 22);
  // y grows downwards, so an arc from 0.15 pi to 0.85 pi passes through the bottom of the circle
  // and makes a smile.
  cairo_arc(c.cr, x, y + 20, 90, M_PI * 0.15, M_PI * 0.85);
  strokePath(c.cr, darker(skin, 0.5), 5);
  cheeks(c, x, y + 40, 130, 24);
}

// One dark ellipse serves as head and body, with white patches laid on it. accent colours just the
// scarf, which is painted after the beak and cheeks.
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
  roundedRect(c.cr, x + 50, y + 80, 50, 110, 18);
  fillOutlined(c.cr, accent, 3);
  for (int k = -1; k <= 1; k += 2) {
    ellipse(c.cr, x + k * 60, y + 320, 55, 20);
    fillOutlined(c.cr, {1.0, 0.65, 0.15}, 2);
  }
}

// The anchor is lower than for the other animals because the ears reach up to y - 350. They are
// drawn before the head, which overlaps their bottom 35 units.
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
  // This loop steps by one, not two, and so gives three leaves, the middle one upright.
  for (int k = -1; k <= 1; ++k) {
    cairo_move_to(c.cr, x + 140, y + 115);
    cairo_line_to(c.cr, x + 140 + k * 22, y + 70);
    strokePath(c.cr, {0.2, 0.65, 0.2}, 8);
  }
}

}  // namespace

void animal(Canvas& c, int kind) {
  Col bg = hsv(c.rng.range(0, 360), 0.35, 0.95);
  dottedBackground(c, bg);
  // kind wraps around, so 8 gives the cat again. Remainder 7 reaches the default, as does a
  // negative kind that is not a multiple of 8.
  switch (kind % 8) {
    case 0: cat(c, c.rng.oneOf<Col>({{0.98, 0.62, 0.25}, {0.55, 0.55, 0.6}, {0.95, 0.92, 0.86}, {0.35, 0.3, 0.3}})); break;
    case 1: owl(c, hsv(c.rng.range(15, 40), 0.55, c.rng.range(0.55, 0.75))); break;
    case 2: bear(c, hsv(c.rng.range(20, 35), 0.6, c.rng.range(0.5, 0.7)), false); break;
    case 3: fox(c, hsv(c.rng.range(18, 30), 0.85, 0.95)); break;
    case 4: frog(c, hsv(c.rng.range(90, 130), 0.6, 0.8)); break;
    case 5: penguin(c, hsv(c.rng.range(0, 360), 0.7, 0.9)); break;
    case 6: rabbit(c, c.rng.oneOf<Col>({{0.98, 0.97, 0.95}, {0.85, 0.75, 0.65}, {0.75, 0.75, 0.78}})); break;
    default: bear(c, {0.9, 0.9, 0.9}, true); break;
  }
}

}  // namespace content::themes
