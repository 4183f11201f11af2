#pragma once
// A UI canvas. A root canvas (one with no canvas above it) spans the
// reference canvas (750 wide, as tall as the screen's shape asks:
// engine/core/ReferenceCanvas.h) and maps one reference pixel to one canvas
// pixel wherever the camera looks; its node is scaled so that UI nodes also
// have a world position (the world point under them). A nested canvas with
// overrideSorting draws its subtree by its own sorting layer and order, so a
// node can be made to draw above other layers and back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

class Graphic;

class Canvas : public Component {
 public:
  Canvas();
  bool overrideSorting = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  void setSortingLayerName(const std::string& name);
  // World z of a root canvas: like a camera canvas 100 units in front of a
  // camera at z -10, behind the world's objects, so that for equal sorting layer and
  // order the world draws over the UI; overlays use a higher sorting order.
  float planeZ = 90;

  bool isRootCanvas() const;
  void awake() override;
  // Places a root canvas over the camera's view (done each frame).
  void place();
};

// Makes node draw above other layers (order) or puts it back in its canvas.
void setDrawAbove(Node* node, bool above, int order = 100);
bool drawsAbove(const Node* node);

// A node's own sorting as it stands (a page that already draws above at its
// own order), to be put back after it was drawn above something for a while.
struct DrawAboveState {
  bool above = false;
  int order = 0;
};
DrawAboveState drawAboveState(const Node* node);
void restoreDrawAbove(Node* node, const DrawAboveState& state);

// One graphic in draw order with what applies to it.
struct UiItem {
  Graphic* graphic;
  std::optional<ClipRect> clip;
  float alpha;
  bool raycastable;
};
struct UiGroup {
  Canvas* canvas;
  SortKey key;
  std::vector<UiItem> items;
};
// Every drawn UI graphic of the world, grouped by canvas, groups in draw order.
std::vector<UiGroup> collectUi();

// Adds the UI to a draw list (the renderer's UI collector; benchmarks).
void drawUi(DrawList& out);

// The top-most raycast target under a canvas point, or nullptr.
Graphic* raycast(Vec2 canvasPoint);

}  // namespace engine::ui
