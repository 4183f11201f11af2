/*
 * Draws a label as one textured quad and avoids repeating layout work. Drawing rasterises again
 * only when the collected parameters differ from the cached ones, then places the texture by
 * alignment in the node's rectangle. Measuring keeps two answers of its own and leaves the raster
 * alone.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text::Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

TextParams Text::params() const {
  TextParams p;
  p.text = text_;
  p.richText = richText;
  p.fontSize = fontSize;
  // Alpha is forced to 1 so that a fade leaves the parameters equal and the raster valid; draw
  // multiplies the real alpha in.
  p.color = Color{color.r, color.g, color.b, 1};
  // At least 1, because 0 means no wrapping and a collapsed rectangle would put everything on one
  // line.
  p.wrapWidth = horizontalOverflow == Overflow::Wrap ? std::max(1.f, rect().w) : 0;
  p.lineSpacing = lineSpacing;
  p.alignment = alignment;
  return p;
}

Vec2 Text::preferredSize(float width) const {
  // Compared field by field first: layout asks every frame, and a copy of the
  // text for each question would cost more than the answer.
  const float wrapWidth = horizontalOverflow == Overflow::Wrap && width > 0 ? width : 0;
  const Color opaque{color.r, color.g, color.b, 1};
  if (!text_.empty())
    for (auto& m : measured_) {
      const TextParams& k = m.params;
      if (k.text == text_ && k.richText == richText && k.fontSize == fontSize && k.color == opaque &&
          k.wrapWidth == wrapWidth && k.lineSpacing == lineSpacing && k.alignment == alignment)
        return m.size;
    }
  TextParams p = params();
  p.wrapWidth = wrapWidth;
  Vec2 size = measureText(p);
  measured_[measuredNext_] = {std::move(p), size};
  // The two slots are replaced in turn, so alternating between two widths keeps hitting both.
  measuredNext_ = 1 - measuredNext_;
  return size;
}

void Text::rebuild() {
  TextParams p = params();
  // cached_ tells a first call apart from one whose parameters happen to equal the defaults.
  if (cached_ && p == cachedParams_) return;
  cachedParams_ = std::move(p);
  cached_ = true;
  TextRaster r = rasteriseText(cachedParams_);
  ++rasterCount_;
  rasterSize_ = r.size;
  if (r.image.empty()) {
    texture_.reset();
  } else if (texture_) {
    texture_->update(std::move(r.image));
  } else {
    texture_ = Texture::make(std::move(r.image));
  }
}

void Text::draw(UiDrawContext& ctx) {
  if (text_.empty() || !node()) return;
  rebuild();
  if (!texture_) return;
  Rect box = rect();
  int h = horizontalPart(alignment), v = verticalPart(alignment);
  // A raster wider than the box spills over rather than shrinking: centred, 140 in a box of 100 at
  // x 0 starts at -20.
  float x = h == 0 ? box.x : h == 1 ? box.x + (box.w - rasterSize_.x) * 0.5f : box.x + box.w - rasterSize_.x;
  // y up: the top of the block.
  float top = v == 0 ? box.y + box.h : v == 1 ? box.y + (box.h + rasterSize_.y) * 0.5f : box.y + rasterSize_.y;
  x = std::round(x);
  top = std::round(top);
  const Node& n = *node();
  const Vec2 corners[4] = {ctx.toScreen(n, {x, top}), ctx.toScreen(n, {x + rasterSize_.x, top}),
                           ctx.toScreen(n, {x + rasterSize_.x, top - rasterSize_.y}),
                           ctx.toScreen(n, {x, top - rasterSize_.y})};
  // Starts from white because the label's own colour is already in the pixels.
  Color c{1, 1, 1, color.a * tint().a * ctx.alpha};
  // The tint's colour part still applies (pressed buttons darken labels).
  c.r = tint().r;
  c.g = tint().g;
  c.b = tint().b;
  ctx.list.quad(texture_.get(), corners, {0, 0}, {1, 1}, c);
}

TextAnchor textAnchorFromName(const std::string& name) {
  static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return TextAnchor(i);
  return TextAnchor::UpperLeft;
}

}  // namespace engine::ui
