#pragma once
// One draggable piece: a copy of a target outline of the stage. In the bar it
// sits at its slot's origin at the slot's scale; pressed it shows at full
// size; dragged it follows the pointer 18 units above it and lights its
// outline over its place; released it snaps to the 5.21 grid and is either
// placed on the picture or sent back to the bar.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace engine::geom {
class PolygonArea;
class BoxArea;
class ShapePath;
}  // namespace engine::geom

class Game;

class Item_pictrue : public engine::Component {
 public:
  static constexpr const char* kTag = "xiaotu";
  static constexpr float kLift = 18.0f;      // the anchor sits this far above the finger
  static constexpr float kDragZ = -6.0f;     // in front of placed pieces
  static constexpr float kPlacedZ = -5.0f;
  static constexpr float kSecondStepDelay = 0.05f;
  static constexpr float kBackSeconds = 0.2f;

  int index = 0;
  int x = 0, y = 0;  // grid coordinates of the piece's own outline
  engine::Vec3 Scale{1, 1, 1};
  engine::Vec3 rightPos;
  engine::geom::PolygonArea* polygonArea = nullptr;
  engine::geom::BoxArea* boxArea = nullptr;
  bool isput = false;
  engine::Node* sup_item = nullptr;
  engine::Node* off_pos = nullptr;
  engine::geom::ShapePath* path = nullptr;
  Game* game = nullptr;

  void Init(engine::Vec3 s, engine::Vec3 pos, engine::Node* outline, engine::geom::ShapePath* outlinePath);
  void OnDown();
  void onMove();
  void OnUp();
  void TimerOnUp();
  void RestPos();
  void RestLevel();
  // isA true hides the hint; false shows it exactly while the piece is over its place.
  void updateSubItem(bool isA);

  // The bar slot holding the piece.
  engine::Node* slot() const { return node()->parent(); }
  bool hasPendingDrop() const;
  // Whether a press at this world point takes the piece: its touch box when
  // it has one (small pieces), else its outline.
  bool touchAreaContains(engine::Vec2 world) const;

 private:
  engine::RoutineId pendingDrop_ = 0;
};
