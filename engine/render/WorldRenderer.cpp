/*
 * Collects the enabled world renderers into the draw list. onEnable and onDisable maintain a
 * shared list of raw pointers; a collector registered with Renderer walks it and calls draw on
 * those that have a node and are active. The sprite and mesh versions of draw turn local points
 * into screen positions through the node and the camera, set the sort key and no clip, and then
 * add a quad or triangles.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<WorldRenderer*>& live() {
  static std::vector<WorldRenderer*> v;
  return v;
}

// Called by every constructor, but the flag lets only the first call register.
void installCollector() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Renderer::addCollector(
      [](DrawList& out) {
        out.setTag(kDrawWorld);
        for (auto* r : live())
          if (r->node() && r->isActiveAndEnabled()) {
            out.setSource(r);
            r->draw(out);
          }
        out.setSource(nullptr);
      },
      -100);
}
}  // namespace

const std::vector<WorldRenderer*>& enabledWorldRenderers() { return live(); }

WorldRenderer::WorldRenderer() { installCollector(); }

void WorldRenderer::onEnable() {
  if (std::find(live().begin(), live().end(), this) == live().end()) live().push_back(this);
}
void WorldRenderer::onDisable() { std::erase(live(), this); }
// The list does not own its renderers, so it must not keep a pointer to a destroyed one.
void WorldRenderer::onDestroy() { std::erase(live(), this); }

void WorldRenderer::setSortingLayerName(const std::string& name) { sortingLayer = SortingLayers::index(name); }

SortKey WorldRenderer::sortKey() const { return {sortingLayer, sortingOrder, node()->position().z}; }

Vec2 WorldRenderer::toScreen(Vec2 local) const {
  return Camera::worldToScreen(node()->transformPoint({local.x, local.y, 0}));
}

void SpriteRenderer::draw(DrawList& out) const {
  if (!sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) return;
  const Sprite& s = *sprite;
  float w = s.rect.w / s.pixelsPerUnit, h = s.rect.h / s.pixelsPerUnit;
  // The pivot is the local origin: 200 pixels at 100 per unit are 2 wide, and a pivot of 0.5 gives
  // x from -1 to 1.
  float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
  const Vec2 corners[4] = {toScreen({x0, y0 + h}), toScreen({x0 + w, y0 + h}), toScreen({x0 + w, y0}),
                           toScreen({x0, y0})};
  float tw = float(s.texture->width()), th = float(s.texture->height());
  Vec2 uv0{s.rect.x / tw, s.rect.y / th}, uv1{(s.rect.x + s.rect.w) / tw, (s.rect.y + s.rect.h) / th};
  // Only the texture coordinates swap, so the quad stays in place even with a pivot off centre.
  if (flipX) std::swap(uv0.x, uv1.x);
  if (flipY) std::swap(uv0.y, uv1.y);
  out.setKey(sortKey());
  out.setClip(std::nullopt);
  out.quad(s.texture.get(), corners, uv0, uv1, color);
}

void MeshRenderer::setMesh(std::vector<Vec2> vertices, std::vector<std::uint32_t> indices, std::vector<Vec2> uvs) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  uvs_ = std::move(uvs);
}

void MeshRenderer::draw(DrawList& out) const {
  if (vertices_.empty() || indices_.size() < 3) return;
  scratch_.resize(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i)
    scratch_[i] = {toScreen(vertices_[i]), color, i < uvs_.size() ? uvs_[i] : Vec2{0, 0}};
  out.setKey(sortKey());
  out.setClip(std::nullopt);
  // Without texture coordinates the mesh is drawn untextured, even if a texture is set.
  out.triangles(texture && !uvs_.empty() ? texture.get() : nullptr, scratch_.data(), scratch_.size(),
                indices_.data(), indices_.size());
}

}  // namespace engine
