// The pattern pictures: a mandala, a quilt of tiles, waves, and confetti under a rainbow.
#include <cmath>

#include "tools/content/pictures/Themes.h"

namespace content::themes {

using namespace paint;

// Chooses one of four pictures by the remainder of kind, so larger numbers repeat the cycle. A
// negative kind that is not a multiple of four falls through to the rainbow. The five colours
// drawn first are the reason for the modulo 5 in the indexes below.
void pattern(Canvas& c, int kind) {
  auto cols = palette(c.rng, 5, 0.6, 0.95);
  cairo_t* cr = c.cr;
  switch (kind % 4) {
    case 0: {  // mandala
      verticalGradient(c, 0, c.h, darker(cols[0], 0.55), darker(cols[1], 0.65));
      const double x = c.w / 2, y = c.h / 2;
      // Rings go from the outside in, since each inner ring is painted over the one before. The
      // largest has 20 petals and reaches about 330 px from the centre, the smallest has 8.
      for (int ring = 7; ring >= 1; --ring) {
        const int petals = 6 + ring * 2;
        const double r = ring * 44;
        for (int i = 0; i < petals; ++i) {
          const double a = i * 2 * M_PI / petals + ring * 0.2;
          cairo_save(cr);
          cairo_translate(cr, x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75);
          cairo_rotate(cr, a);
          // The added 6 px keeps the inner petals from getting too thin: in ring 1 the half width
          // is about 12 instead of 6.
          ellipse(cr, 0, 0, r * 0.32, r * 0.14 + 6);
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
      const double s = c.rng.oneOf<double>({53, 79.5, 106});
      for (double ty = 0; ty < c.h; ty += s)
        for (double tx = 0; tx < c.w; tx += s) {
          // Both picks may be the same colour; the motif still shows because the tile behind it is
          // lightened. The switch only builds the path, and the shared fill after it paints the
          // motif.
          Col a = cols[c.rng.next() % 5], b = cols[c.rng.next() % 5];
          cairo_rectangle(cr, tx, ty, s, s);
          fillPath(cr, lighter(a, 0.3));
          switch (int(c.rng.next() % 4)) {
            case 0: polygon(cr, {{tx, ty}, {tx + s, ty}, {tx, ty + s}}); break;
            case 1: circle(cr, tx + s / 2, ty + s / 2, s * 0.35); break;
            case 2: cairo_arc(cr, tx, ty, s * 0.8, 0, M_PI / 2); cairo_line_to(cr, tx, ty); cairo_close_path(cr); break;
            default: star(cr, tx + s / 2, ty + s / 2, s * 0.42, s * 0.18, 5); break;
          }
          fillPath(cr, b);
        }
      break;
    }
    case 2: {  // waves
      for (int band = 0; band < 18; ++band) {
        // No background is needed: the first band's crest lies between 52 and 8 px above the top
        // edge, and every band is filled to below the bottom, leaving a strip of each visible
        // above the next.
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
        // The radius shrinks by 30 px per arc, equal to the line width, so the bands touch without
        // gaps. The clouds drawn next cover the outer ends of the arcs.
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

}  // namespace content::themes
