/*
 * Turns an image's settings into quads or triangles for the draw list. The draw method first picks
 * the source (the sprite, else a generated shape, else plain colour), then the way to draw it:
 * nine slices, a partial fill or one quad. The helpers work in the node's local space, where y
 * points up while texture coordinates run down. Generated shapes are built once and kept in static
 * storage.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace engine::ui {

namespace {
// Generated white shapes, anti-aliased, shared by every image.
SpritePtr roundedBox(int radius) {
  static std::map<int, SpritePtr> cache;
  // Clamped before the lookup, so 300 and 256 share one sprite and 0 is drawn as 1.
  radius = std::clamp(radius, 1, 256);
  if (auto it = cache.find(radius); it != cache.end()) return it->second;
  // Two round corners and a 2 pixel middle to stretch: radius 16 gives 34 pixels with a core from
  // 16 to 18.
  int size = radius * 2 + 2;
  PixelImage img(size, size);
  float c0 = radius, c1 = size - radius;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Alpha comes from the distance to the nearest core point. With radius 16, pixel (0, 17) is
      // 15.5 away and gets 1, while corner pixel (0, 0) is about 21.9 away and gets 0.
      float cx = std::clamp(px, c0, c1), cy = std::clamp(py, c0, c1);
      float d = std::hypot(px - cx, py - cy);
      float a = std::clamp(radius - d + 0.5f, 0.f, 1.f);
      img.setPixel(x, y, Color{1, 1, 1, a});
    }
  auto s = Sprite::fromTexture(Texture::make(std::move(img)));
  s->border = {float(radius), float(radius), float(radius), float(radius)};
  cache[radius] = s;
  return s;
}

SpritePtr circle() {
  static SpritePtr s;
  if (s) return s;
  const int size = 256;
  PixelImage img(size, size);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      img.setPixel(x, y, Color{1, 1, 1, std::clamp(r - d, 0.f, 1.f)});
    }
  s = Sprite::fromTexture(Texture::make(std::move(img)));
  return s;
}

// The smaller scale wins, so nothing sticks out: a 50 x 50 sprite in a 200 x 100 rectangle gets
// scale 2 and sits centred as 100 x 100. Empty sizes return early, which avoids a division by
// zero.
Rect aspectFit(Rect r, float w, float h) {
  if (w <= 0 || h <= 0 || r.w <= 0 || r.h <= 0) return r;
  float k = std::min(r.w / w, r.h / h);
  float nw = w * k, nh = h * k;
  return {r.x + (r.w - nw) * 0.5f, r.y + (r.h - nh) * 0.5f, nw, nh};
}
}  // namespace

Image::Image() = default;

void Image::setNativeSize() {
  if (!sprite) return;
  float k = 100.f / sprite->pixelsPerUnit;
  if (auto* r = ensureRect(node())) r->setSize({sprite->rect.w * k, sprite->rect.h * k});
}

void Image::drawQuad(UiDrawContext& ctx, Texture* tex, Rect r, Vec2 uv0, Vec2 uv1, Color c) const {
  // Also drops the empty cells drawSliced makes when a border or the middle has no extent.
  if (r.w <= 0 || r.h <= 0) return;
  const Node& n = *node();
  // uv0 is the texture's top-left of this part, uv1 its bottom-right.
  const Vec2 corners[4] = {ctx.toScreen(n, {r.x, r.y + r.h}), ctx.toScreen(n, {r.x + r.w, r.y + r.h}),
                           ctx.toScreen(n, {r.x + r.w, r.y}), ctx.toScreen(n, {r.x, r.y})};
  ctx.list.quad(tex, corners, uv0, uv1, c);
}

void Image::drawSliced(UiDrawContext& ctx, const Sprite& s, Texture* tex, Rect r, Color c, SpriteBorder b,
                       float k, bool solidCentre) const {
  float tw = float(tex->width()), th = float(tex->height());
  // Border sizes on screen, shrunk when the rectangle is smaller than them.
  float l = b.left * k, rt = b.right * k, bo = b.bottom * k, t = b.top * k;
  // Each axis shrinks on its own: two borders of 40 in a width of 60 become 30 each, leaving no
  // middle. The texture coordinates keep the full borders, so corners are squeezed, not cut.
  if (l + rt > r.w && l + rt > 0) {
    float f = r.w / (l + rt);
    l *= f;
    rt *= f;
  }
  if (bo + t > r.h && bo + t > 0) {
    float f = r.h / (bo + t);
    bo *= f;
    t *= f;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
  const float ys[4] = {r.y + r.h, r.y + r.h - t, r.y + bo, r.y};  // top to bottom
  const float us[4] = {s.rect.x / tw, (s.rect.x + b.left) / tw, (s.rect.x + s.rect.w - b.right) / tw,
                       (s.rect.x + s.rect.w) / tw};
  const float vs[4] = {s.rect.y / th, (s.rect.y + b.top) / th, (s.rect.y + s.rect.h - b.bottom) / th,
                       (s.rect.y + s.rect.h) / th};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi)
      // A generated box is solid but for its round corners (its straight
      // edges are pixel-sharp): plain fills draw far faster than blits.
      drawQuad(ctx, (xi == 1 || yi == 1) && solidCentre ? nullptr : tex,
               {xs[xi], ys[yi + 1], xs[xi + 1] - xs[xi], ys[yi] - ys[yi + 1]}, {us[xi], vs[yi]},
               {us[xi + 1], vs[yi + 1]}, c);
}

void Image::drawFilled(UiDrawContext& ctx, Texture* tex, Rect r, Vec2 uv0, Vec2 uv1, Color c) const {
  float f = std::clamp(fillAmount, 0.f, 1.f);
  if (f <= 0 || r.w <= 0 || r.h <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    // The texture is cropped by the same share as the rectangle, so the picture is uncovered
    // rather than squeezed.
    float w = r.w * f, du = (uv1.x - uv0.x) * f;
    if (fillOrigin == 1)
      drawQuad(ctx, tex, {r.x + r.w - w, r.y, w, r.h}, {uv1.x - du, uv0.y}, uv1, c);
    else
      drawQuad(ctx, tex, {r.x, r.y, w, r.h}, uv0, {uv0.x + du, uv1.y}, c);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.h * f, dv = (uv1.y - uv0.y) * f;
    if (fillOrigin == 1)
      drawQuad(ctx, tex, {r.x, r.y + r.h - h, r.w, h}, uv0, {uv1.x, uv0.y + dv}, c);
    else
      drawQuad(ctx, tex, {r.x, r.y, r.w, h}, {uv0.x, uv1.y - dv}, uv1, c);
    return;
  }
  // Radial: a fan from the centre along the rectangle's edge.
  const int steps = 72;
  // Origins: 0 bottom (-90 deg), 1 right (0), 2 top (90), 3 left (180).
  static const float originAngle[4] = {-90, 0, 90, 180};
  // The double modulo maps any origin into 0..3, so -1 reads as 3. Angles grow anticlockwise,
  // hence the negative sweep for clockwise.
  float start = originAngle[((fillOrigin % 4) + 4) % 4] * std::numbers::pi_v<float> / 180.f;
  float sweep = 2 * std::numbers::pi_v<float> * f * (fillClockwise ? -1.f : 1.f);
  Vec2 centre = r.centre();
  // Follows the ray to whichever side it meets first: at 45 degrees in a 100 x 100 box both
  // distances are 70.7, the corner. The 1e9 replaces a division by nearly zero when the ray runs
  // parallel to a side.
  auto edgePoint = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float tx = std::abs(dx) > 1e-6f ? (r.w * 0.5f) / std::abs(dx) : 1e9f;
    float ty = std::abs(dy) > 1e-6f ? (r.h * 0.5f) / std::abs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  auto uvOf = [&](Vec2 p) {
    float u = (p.x - r.x) / r.w, v = (p.y - r.y) / r.h;
    return Vec2{uv0.x + (uv1.x - uv0.x) * u, uv1.y - (uv1.y - uv0.y) * v};
  };
  const Node& n = *node();
  std::vector<Vertex> verts;
  std::vector<std::uint32_t> idx;
  verts.push_back({ctx.toScreen(n, centre), c, uvOf(centre)});
  // One triangle per 5 degrees at most: a fill of 0.25 takes 18 triangles and 19 edge points. A
  // tiny fill still gets the two points a triangle needs.
  int count = std::max(2, int(std::ceil(steps * f)) + 1);
  for (int i = 0; i < count; ++i) {
    Vec2 p = edgePoint(start + sweep * float(i) / float(count - 1));
    verts.push_back({ctx.toScreen(n, p), c, uvOf(p)});
    if (i > 0) {
      // Vertex 0 is the centre and edge point i is vertex i + 1, so this joins the centre, the
      // previous point and the current one.
      idx.push_back(0);
      idx.push_back(std::uint32_t(i));
      idx.push_back(std::uint32_t(i + 1));
    }
  }
  ctx.list.triangles(tex, verts.data(), verts.size(), idx.data(), idx.size());
}

void Image::draw(UiDrawContext& ctx) {
  if (!node()) return;
  Color c = drawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rect();
  SpritePtr s = sprite;
  bool generated = false;
  if (!s || !s->texture) {
    if (shape == Shape::RoundedRect) s = roundedBox(int(std::lround(cornerRadius)));
    if (shape == Shape::Circle) s = circle();
    generated = s != nullptr;
  }
  if (!s || !s->texture) {
    // A plain colour box.
    if (type == Type::Filled)
      drawFilled(ctx, nullptr, r, {0, 0}, {1, 1}, c);
    else
      drawQuad(ctx, nullptr, r, {0, 0}, {1, 1}, c);
    return;
  }
  Texture* tex = s->texture.get();
  float tw = float(tex->width()), th = float(tex->height());
  Vec2 uv0{s->rect.x / tw, s->rect.y / th}, uv1{(s->rect.x + s->rect.w) / tw, (s->rect.y + s->rect.h) / th};
  // A generated rounded box is sliced even when its type is Simple, so its corners keep their
  // radius when the rectangle stretches. Filled skips slicing and stretches the whole texture.
  bool sliced = (type == Type::Sliced || (generated && shape == Shape::RoundedRect)) && s->border.any();
  if (sliced && type != Type::Filled) {
    drawSliced(ctx, *s, tex, r, c, s->border, generated ? 1.f : 100.f / s->pixelsPerUnit, generated);
    return;
  }
  // Sliced images have returned by now, so preserveAspect does not affect them.
  if (preserveAspect) r = aspectFit(r, s->rect.w, s->rect.h);
  if (type == Type::Filled)
    drawFilled(ctx, tex, r, uv0, uv1, c);
  else
    drawQuad(ctx, tex, r, uv0, uv1, c);
}

// Matches exact names; an unknown one becomes Simple, as the functions below fall back to
// Horizontal and Rect.
Image::Type imageTypeFromName(const std::string& n) {
  return n == "Sliced" ? Image::Type::Sliced : n == "Filled" ? Image::Type::Filled : Image::Type::Simple;
}
Image::FillMethod fillMethodFromName(const std::string& n) {
  return n == "Vertical" ? Image::FillMethod::Vertical
         : n == "Radial360" ? Image::FillMethod::Radial360
                            : Image::FillMethod::Horizontal;
}
Image::Shape imageShapeFromName(const std::string& n) {
  return n == "RoundedRect" ? Image::Shape::RoundedRect : n == "Circle" ? Image::Shape::Circle : Image::Shape::Rect;
}

}  // namespace engine::ui
