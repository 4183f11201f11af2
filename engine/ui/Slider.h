#pragma once
// A horizontal slider (a progress bar when not interactable): its fill
// rectangle spans the part up to the value, its handle sits at the value.
// Dragging or pressing on it sets the value when it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler {
 public:
  NodeRef fillRect;    // anchors are set from 0 to the value
  NodeRef handleRect;  // anchored at the value
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool v);

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void onEnable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void refreshVisuals();
  void setFromPointer(Vec2 canvasPoint);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace engine::ui
