#pragma once
// A seam line between neighbouring pieces: thin strips along the shared
// edges (segments in the line's local coordinates).
#include <array>
#include <vector>

#include "engine/render/WorldRenderer.h"

class SeamLine : public engine::MeshRenderer {
 public:
  std::vector<std::array<float, 4>> segments;  // x1, y1, x2, y2
  float width = 0.3f;
  void awake() override { rebuild(); }
  void rebuild();
};
