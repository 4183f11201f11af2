#include "engine/geom/ShapeMesh.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapePath.h"
#include "engine/geom/Triangulate.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"

namespace engine::geom {
namespace {

// Textures stay decoded while some mesh uses them (or they were preloaded
// for the next stage); pictures of finished stages are let go.
std::map<std::string, std::weak_ptr<Texture>>& cache() {
  static std::map<std::string, std::weak_ptr<Texture>> c;
  return c;
}
std::vector<std::shared_ptr<Texture>>& preloaded() {
  static std::vector<std::shared_ptr<Texture>> p;
  return p;
}

// A copy washed towards white by `fade`, and without colour when grey. Kept
// as its own opaque texture, so that the faint board never needs blending.
PixelImage washedCopy(const PixelImage& src, bool grey, float fade) {
  PixelImage out = src;
  std::uint8_t* p = out.data();
  const int n = out.width() * out.height();
  const int keep = int((1 - fade) * 256), add = 255 * 256 - 255 * keep;
  for (int i = 0; i < n; ++i, p += 4) {
    if (grey) p[0] = p[1] = p[2] = std::uint8_t((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
    for (int k = 0; k < 3; ++k) p[k] = std::uint8_t((p[k] * keep + add) >> 8);
  }
  return out;
}

}  // namespace

std::shared_ptr<Texture> ShapeMesh::loadTexture(const std::string& path, bool grey, float fade) {
  if (path.empty()) return nullptr;
  fade = fade < 0 ? 0 : (fade > 1 ? 1 : fade);
  const bool washed = grey || fade > 0;
  const std::string key = washed ? (grey ? "grey" : "") + std::to_string(int(fade * 100)) + ":" + path : path;
  auto& c = cache();
  if (auto it = c.find(key); it != c.end())
    if (auto alive = it->second.lock()) return alive;
  std::shared_ptr<Texture> tex;
  if (washed) {
    auto colour = loadTexture(path, false);
    // Washed when its pixels are first read, if the colour picture waits too.
    if (colour && !colour->decoded())
      tex = Texture::deferred(colour->width(), colour->height(),
                              [colour, grey, fade] { return washedCopy(colour->pixels(), grey, fade); });
    else if (colour)
      tex = Texture::make(washedCopy(colour->pixels(), grey, fade));
  } else if (auto files = Resources::spriteFiles(path)) {
    tex = Texture::load(files->image);
  } else {
    Resources::reportMissing("sprite", path);
  }
  c[key] = tex;
  return tex;
}

void ShapeMesh::preload(const std::string& path, bool grey, float fade) {
  auto& p = preloaded();
  p.push_back(loadTexture(path, grey, fade));
  // Only the latest few stay pinned: the next stage's picture and its grey copy.
  if (p.size() > 4) p.erase(p.begin(), p.begin() + std::ptrdiff_t(p.size() - 4));
}
void ShapeMesh::clearTextures() {
  cache().clear();
  preloaded().clear();
}

void ShapeMesh::awake() {
  MeshRenderer::awake();
  if (!built_) build();
}

void ShapeMesh::build() {
  built_ = true;
  auto* p = node()->getComponent<ShapePath>();
  if (!p) {
    log::warning("ShapeMesh: " + node()->name() + " has no path");
    return;
  }
  const auto& v = p->vertices();
  std::vector<Vec2> uvs;
  uvs.reserve(v.size());
  // Inside the texture: the software renderer drops triangles that reach past it.
  auto clamp01 = [](float t) { return t < 0 ? 0.f : (t > 1 ? 1.f : t); };
  for (auto q : v) uvs.push_back({clamp01(u0 + q.x * su), clamp01(v0 + q.y * sv)});
  uvs_ = uvs;
  setMesh(v, triangulate(v), std::move(uvs));
  if (!materialColor_) {
    texture = loadTexture(texturePath, grey, fade);
    color = tint;
  }
}

void ShapeMesh::draw(DrawList& out) const {
  const auto& v = vertices();
  if (v.size() != 4 || !texture || uvs_.size() != 4) {
    MeshRenderer::draw(out);
    return;
  }
  // Corners as the quad wants them: top-left, top-right, bottom-right, bottom-left.
  int tl = 0;
  for (int i = 1; i < 4; ++i)
    if (v[std::size_t(i)].x + -v[std::size_t(i)].y < v[std::size_t(tl)].x - v[std::size_t(tl)].y) tl = i;
  Vec2 corners[4];
  const std::size_t order[4] = {std::size_t(tl), std::size_t((tl + 3) % 4), std::size_t((tl + 2) % 4),
                                std::size_t((tl + 1) % 4)};
  for (int k = 0; k < 4; ++k) corners[k] = toScreen(v[order[k]]);
  const float eps = 1e-3f;
  const bool upright = std::abs(corners[0].y - corners[1].y) < eps && std::abs(corners[1].x - corners[2].x) < eps &&
                       std::abs(corners[2].y - corners[3].y) < eps && std::abs(corners[3].x - corners[0].x) < eps;
  if (!upright) {
    MeshRenderer::draw(out);
    return;
  }
  out.setKey(sortKey());
  out.setClip(std::nullopt);
  out.quad(texture.get(), corners, uvs_[order[0]], uvs_[order[2]], color);
}

void ShapeMesh::setMaterialColor(Color c) {
  materialColor_ = true;
  texture = nullptr;
  color = c;
}

void registerComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::add<ShapePath>("ShapePath", [](ShapePath& p, ComponentFields& f) {
    std::vector<Vec2> pts;
    FieldValue list = f.get("points");
    // Every test against the outline walks all its points: a huge one is
    // refused rather than let it stall the frame.
    if (list.size() > kMaxOutlinePoints) {
      f.warn("an outline of " + std::to_string(list.size()) + " points is more than the " +
             std::to_string(kMaxOutlinePoints) + " an outline may have; left empty");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
      if (auto v = list[i].asVec2()) pts.push_back(*v);
    p.path.setVertices(std::move(pts));
  });
  ComponentRegistry::add<PolygonArea>("PolygonArea");
  ComponentRegistry::add<BoxArea>("BoxArea", [](BoxArea& b, ComponentFields& f) {
    f.read("center", b.center);
    f.read("size", b.size);
    b.rebuild();
  });
  ComponentRegistry::add<ShapeMesh>("ShapeMesh", [](ShapeMesh& m, ComponentFields& f) {
    f.read("texture", m.texturePath);
    FieldValue uv = f.get("uv");
    if (uv.size() == 4) m.u0 = uv[0].asFloat(), m.v0 = uv[1].asFloat(), m.su = uv[2].asFloat(), m.sv = uv[3].asFloat();
    std::vector<float> c;
    if (f.read("color", c) && c.size() >= 3) m.tint = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.f};
    f.read("grey", m.grey);
    f.read("fade", m.fade);
  });
}

}  // namespace engine::geom
