#pragma once
// Small drawing kit on top of cairo for the generated pictures: colours,
// gradients and the shapes the themes are made of.
#include <cairo.h>

#include <vector>

#include "tools/content/CairoPng.h"
#include "tools/content/Rng.h"

namespace content::paint {

struct Col {
  double r = 0, g = 0, b = 0;
};
Col hsv(double h, double s, double v);  // h in degrees
Col mix(Col a, Col b, double t);
Col lighter(Col c, double t);  // towards white
Col darker(Col c, double t);   // towards black

// Everything a theme needs: the cairo context, the picture size, the random source.
struct Canvas {
  cairo_t* cr;
  double w, h;
  Rng& rng;
};

void set(cairo_t* cr, Col c, double alpha = 1);
void verticalGradient(Canvas& c, double y0, double y1, Col top, Col bottom);
void radialGlow(Canvas& c, double x, double y, double r, Col col, double alpha);

void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
using content::roundedRect;
void star(cairo_t* cr, double x, double y, double outer, double inner, int points, double rotation = 0);
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
void fillPath(cairo_t* cr, Col c, double alpha = 1);
void strokePath(cairo_t* cr, Col c, double width, double alpha = 1);
// Fill, then a darker outline: gives the cartoon look that reads well small.
void fillOutlined(cairo_t* cr, Col c, double width = 2.5);

// Shared motifs.
void cloud(Canvas& c, double x, double y, double size, double alpha = 0.95);
void sun(Canvas& c, double x, double y, double r, Col col);
void pineTree(Canvas& c, double x, double baseY, double height, Col col, bool snow);
void roundTree(Canvas& c, double x, double baseY, double height, Col leaves);
void flower(Canvas& c, double x, double y, double r, int petals, Col petal, Col heart);
void bird(Canvas& c, double x, double y, double size, Col col);
// A band of hills from the left to the right edge with its top at about y.
void hills(Canvas& c, double y, double amplitude, int bumps, Col col);
void jaggedRange(Canvas& c, double y, double amplitude, int peaks, Col col, bool snowcaps);
// A harmonious palette of n colours around a random hue.
std::vector<Col> palette(Rng& rng, int n, double s = 0.65, double v = 0.92);

}  // namespace content::paint
