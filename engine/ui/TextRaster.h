#pragma once
// Lays out and rasterises a label: rich-text runs, line breaks, wrapping at
// a width (between CJK characters anywhere, Latin words at spaces), per-line
// horizontal alignment. Tag colours are baked into the image; the label's own
// colour is baked without its alpha, which the draw applies (so fades do not
// rasterise again).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// 0 left / upper, 1 centre / middle, 2 right / lower.
inline int horizontalPart(TextAnchor a) { return int(a) % 3; }
inline int verticalPart(TextAnchor a) { return int(a) / 3; }

struct TextParams {
  std::string text;
  bool richText = true;
  float fontSize = 30;
  Color color = Color::white();
  float wrapWidth = 0;  // 0: no wrapping
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool operator==(const TextParams&) const = default;
};

struct TextRaster {
  PixelImage image;  // empty for an empty text
  Vec2 size;         // laid-out size in pixels (the image's size)
  int lines = 0;
};

TextRaster rasteriseText(const TextParams& params);
// Only the size, without drawing (layout, preferred sizes).
Vec2 measureText(const TextParams& params);

}  // namespace engine::ui
