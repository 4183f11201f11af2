#pragma once
// A picture in a UI rectangle: a sprite (or a plain colour, or a generated
// rounded box or circle), drawn simple, 9-sliced by the sprite's border, or
// partly filled (progress bars, radial timers).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class Shape { Rect, RoundedRect, Circle };  // used without a sprite

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1
  // Horizontal: 0 from the left, 1 from the right; vertical: 0 bottom, 1 top;
  // radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  Shape shape = Shape::Rect;
  float cornerRadius = 16;  // RoundedRect, reference pixels

  Image();
  // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit).
  void setNativeSize();
  void draw(UiDrawContext& ctx) override;

 private:
  void drawQuad(UiDrawContext& ctx, Texture* tex, Rect r, Vec2 uv0, Vec2 uv1, Color c) const;
  void drawSliced(UiDrawContext& ctx, const Sprite& s, Texture* tex, Rect r, Color c, SpriteBorder b,
                  float borderScale, bool solidCentre) const;
  void drawFilled(UiDrawContext& ctx, Texture* tex, Rect r, Vec2 uv0, Vec2 uv1, Color c) const;
};

Image::Type imageTypeFromName(const std::string& name);
Image::FillMethod fillMethodFromName(const std::string& name);
Image::Shape imageShapeFromName(const std::string& name);

}  // namespace engine::ui
