#pragma once
// World-space drawing components: sprites and triangle meshes under the
// orthographic camera, ordered by sorting layer, order in layer and depth.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

class WorldRenderer : public Component {
 public:
  WorldRenderer();
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  int sortingLayer = 0;  // index into SortingLayers
  int sortingOrder = 0;
  void setSortingLayerName(const std::string& name);
  Color color = Color::white();

  // Adds this renderer's triangles (camera applied) to the list.
  virtual void draw(DrawList& out) const = 0;

 protected:
  SortKey sortKey() const;
  Vec2 toScreen(Vec2 local) const;  // node-local point (units) to canvas pixels
};

class SpriteRenderer : public WorldRenderer {
 public:
  SpritePtr sprite;
  bool flipX = false, flipY = false;
  void draw(DrawList& out) const override;
};

// A filled mesh such as a cut-out shape: vertices in node-local units, index
// triples, optional texture coordinates (0..1, from the texture's top-left).
class MeshRenderer : public WorldRenderer {
 public:
  void setMesh(std::vector<Vec2> vertices, std::vector<std::uint32_t> indices, std::vector<Vec2> uvs = {});
  std::shared_ptr<Texture> texture;
  const std::vector<Vec2>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  void draw(DrawList& out) const override;

 private:
  std::vector<Vec2> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Vec2> uvs_;
  mutable std::vector<Vertex> scratch_;
};

// Every enabled world renderer (used by the world collector and tests).
const std::vector<WorldRenderer*>& enabledWorldRenderers();

}  // namespace engine
