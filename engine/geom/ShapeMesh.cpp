#include "engine/geom/ShapeMesh.h"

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

std::map<std::string, std::shared_ptr<Texture>>& cache() {
  static std::map<std::string, std::shared_ptr<Texture>> c;
  return c;
}

PixelImage greyCopy(const PixelImage& src) {
  PixelImage out = src;
  std::uint8_t* p = out.data();
  const int n = out.width() * out.height();
  for (int i = 0; i < n; ++i, p += 4) {
    const int l = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
    // A light grey: the picture reads as a faint drawing under the pieces.
    const std::uint8_t g = std::uint8_t(150 + l * 105 / 255);
    p[0] = p[1] = p[2] = g;
  }
  return out;
}

}  // namespace

std::shared_ptr<Texture> ShapeMesh::loadTexture(const std::string& path, bool grey) {
  if (path.empty()) return nullptr;
  const std::string key = (grey ? "grey:" : "") + path;
  auto& c = cache();
  if (auto it = c.find(key); it != c.end()) return it->second;
  std::shared_ptr<Texture> tex;
  if (grey) {
    auto colour = loadTexture(path, false);
    if (colour) tex = Texture::make(greyCopy(colour->pixels()));
  } else if (auto files = Resources::spriteFiles(path)) {
    tex = Texture::load(files->image);
  } else {
    Resources::reportMissing("sprite", path);
  }
  c[key] = tex;
  return tex;
}

void ShapeMesh::preload(const std::string& path, bool grey) { loadTexture(path, grey); }
void ShapeMesh::clearTextures() { cache().clear(); }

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
  for (auto q : v) uvs.push_back({u0 + q.x * su, v0 + q.y * sv});
  setMesh(v, triangulate(v), std::move(uvs));
  if (!materialColor_) {
    texture = loadTexture(texturePath, grey);
    color = tint;
  }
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
    f.read("order", m.sortingOrder);
  });
}

}  // namespace engine::geom
