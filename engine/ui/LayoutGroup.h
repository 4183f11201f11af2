#pragma once
// Horizontal and vertical layout groups: they line up their active children
// with padding, spacing and a child alignment, optionally size the children
// (their preferred size, or stretched to fill), and optionally fit their own
// rectangle to the content. Every group is rebuilt once a frame in the late
// phase; rebuildLayoutImmediate does it now.
#include "engine/core/Node.h"
#include "engine/ui/TextRaster.h"

namespace engine::ui {

class ScrollRect;
class UiRect;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  LayoutGroup();
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  // Fit this rectangle to the content along an axis (content size fitting).
  bool fitWidth = false, fitHeight = false;

  void rebuild();
  // The content's size with padding.
  Vec2 preferredSize() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  virtual bool horizontal() const = 0;

 private:
  // A child being placed: its rectangle, preferred size and slot (main,
  // cross); kept between rebuilds so a frame allocates nothing.
  struct Slot {
    UiRect* rect;
    Vec2 preferred;
    Vec2 size;
  };
  std::vector<Slot> slots_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 protected:
  bool horizontal() const override { return true; }
};

class VerticalLayoutGroup : public LayoutGroup {
 protected:
  bool horizontal() const override { return false; }
};

// Rebuilds every layout group under (and at) root now, innermost first.
void rebuildLayoutImmediate(Node* root);

namespace detail {
// The late-phase UI step (layouts, then scroll views); installed once.
void installUiLateStep();
void registerLateScroll(ScrollRect* s, bool add);
}  // namespace detail

}  // namespace engine::ui
