#pragma once
// The picture themes. Each paints a whole picture on the canvas; the random
// source makes every stage's picture its own.
#include "tools/content/pictures/Paint.h"

namespace content::themes {

using paint::Canvas;

void mountains(Canvas& c);
void seaside(Canvas& c);
void village(Canvas& c);
void animal(Canvas& c, int kind);
void stillLife(Canvas& c);
void pattern(Canvas& c, int kind);
void underwater(Canvas& c);
void space(Canvas& c);
void balloons(Canvas& c);
void garden(Canvas& c);
void winter(Canvas& c);
void city(Canvas& c);

// Sky colours for a time of day: 0 morning, 1 day, 2 sunset, 3 night.
struct Sky {
  paint::Col top, bottom, sun;
  bool night;
};
Sky skyFor(int timeOfDay, Rng& rng);

}  // namespace content::themes
