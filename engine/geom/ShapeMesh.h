#pragma once
// The filled mesh of a node's closed path (a cut-out shape, its outline, a
// background region), drawn by the world renderer. Texture coordinates come
// from a linear map of the local vertex: u = u0 + x * su, v = v0 + y * sv.
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine::geom {

class ShapeMesh : public MeshRenderer {
 public:
  std::string texturePath;  // a sprite's resource path ("Pictures/photo_3"), or empty
  float u0 = 0, v0 = 0, su = 0, sv = 0;
  bool grey = false;        // draw the texture without its colours
  float fade = 0;           // 0..1: the texture washed towards white (a faint copy)
  Color tint = Color::white();

  void awake() override;
  // An upright textured rectangle goes to the renderer as a quad (a blit).
  void draw(DrawList& out) const override;
  // Builds the mesh from the node's ShapePath (full build) and loads the texture.
  void build();
  // A material: a plain colour instead of the texture (the hint outline's look).
  void setMaterialColor(Color c);
  bool hasMaterialColor() const { return materialColor_; }

  // Textures by resource path, decoded once; grey and faded copies are kept apart.
  static std::shared_ptr<Texture> loadTexture(const std::string& path, bool grey, float fade = 0);
  // Decodes ahead so that building the shapes later does not wait for it.
  static void preload(const std::string& path, bool grey, float fade = 0);
  static void clearTextures();

 private:
  std::vector<Vec2> uvs_;
  bool built_ = false;
  bool materialColor_ = false;
};

// Registers "ShapePath", "PolygonArea", "BoxArea" and "ShapeMesh" with the
// component registry (idempotent).
void registerComponents();

}  // namespace engine::geom
