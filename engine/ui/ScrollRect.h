#pragma once
// Scroll content: dragging moves the content node inside the viewport (the
// node itself unless set) along the enabled axes, kept within bounds, with a
// little inertia after release.
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  ScrollRect();
  NodeRef content;
  NodeRef viewport;  // default: this node
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UiEvent<Vec2> onValueChanged;     // normalized position

  // 0 left .. 1 right; 0 bottom .. 1 top (as the player sees the list).
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  // Scrolls the content the least that brings item (a node in the content)
  // wholly into the viewport, or its top edge when it is taller.
  void scrollIntoView(Node* item);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onPointerDown(const PointerEventData& e) override;
  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onEndDrag(const PointerEventData& e) override;
  // Inertia and bounds, once a frame after layout.
  void lateStep();

 private:
  Node* viewNode() const;
  // Content rectangle in the viewport's space.
  struct Box {
    float x0, y0, x1, y1;
  };
  bool boxes(Box& view, Box& content) const;
  void moveBy(Vec2 delta);
  void clampContent();
  // Moves the content by a shift measured in the viewport's space.
  void shiftContent(Vec2 viewShift);
  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
