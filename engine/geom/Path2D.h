#pragma once
// A closed 2D outline: vertices in the owner's local coordinates, the last
// vertex joined back to the first: the outline of a shape, of the place it
// fits, of a region.
#include <cstdint>
#include <vector>

#include "engine/geom/Vec2.h"

namespace engine::geom {

// A filled mesh: triangles as index triples into `vertices`, counter-clockwise.
struct Mesh2D {
  std::vector<Vec2> vertices;
  std::vector<std::uint32_t> indices;
  std::size_t triangleCount() const { return indices.size() / 3; }
};

class Path2D {
 public:
  Path2D() = default;
  explicit Path2D(std::vector<Vec2> vertices) : vertices_(std::move(vertices)) {}

  const std::vector<Vec2>& vertices() const { return vertices_; }
  void setVertices(std::vector<Vec2> v) { vertices_ = std::move(v); }
  std::size_t size() const { return vertices_.size(); }

  // Positive for counter-clockwise outlines.
  double signedArea() const;
  double area() const;
  Bounds bounds() const;
  // Fills the outline (ear clipping); empty for fewer than three usable vertices.
  Mesh2D buildMesh() const;

 private:
  std::vector<Vec2> vertices_;
};

double signedArea(const std::vector<Vec2>& polygon);

// Even-odd inside test; points within eps of an edge count as inside.
bool polygonContains(const std::vector<Vec2>& polygon, Vec2 p, float eps);

}  // namespace engine::geom
