#pragma once
// Pointer events for the UI. Each frame the primary pointer's press, motion
// and release go to the top-most raycast target under it, then up its
// ancestors to the first component that handles the event:
//   down -> IPointerDownHandler, up -> the node that took the down,
//   click -> IPointerClickHandler when released over the same handler without
//   a drag having started elsewhere, drag -> IBeginDragHandler / IDragHandler /
//   IEndDragHandler once the pointer has moved past a small threshold.
// A press that lands on UI is not a world touch: world input asks
// EventSystem::pointerOverUi() or pressStartedOnUi().
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine::ui {

struct PointerEventData {
  Vec2 position;       // canvas pixels
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // motion since the previous event
  Node* pressTarget = nullptr;  // the raycast hit of the press
  bool dragging = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void onDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(const PointerEventData& e) = 0;
};

class EventSystem {
 public:
  // Hooks the event step into the frame loop (before component updates).
  // Idempotent; widgets call it when they are made.
  static void install();
  // The event step of one frame (the hook; tests may call it directly).
  static void process();
  // Whether a UI raycast target is under the pointer now.
  static bool pointerOverUi();
  // Whether the press being held (or released this frame) began on UI.
  static bool pressStartedOnUi();
  // Drag threshold in canvas pixels.
  static float dragThreshold();
  static void setDragThreshold(float pixels);
  // Forgets the current press (scene change, tests).
  static void reset();
  // Walks up from node to the first active, enabled component that is a T.
  template <class T>
  static T* handlerFor(Node* node) {
    for (Node* n = node; n; n = n->parent())
      for (auto& c : n->components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
  }
};

}  // namespace engine::ui
