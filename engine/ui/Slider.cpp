/*
 * Keeps a number within a range and mirrors it in the anchors of two rectangles. A press or drag
 * becomes a fraction of the node's width, then a value. Setters and range changes all pass through
 * set, which clamps, refreshes the rectangles and only then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::clampValue(float v) const {
  // min_ may exceed max_, and std::clamp needs its bounds in order. Rounding afterwards cannot
  // leave the range, because whole-number mode keeps both bounds rounded.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::setMinValue(float v) {
  min_ = whole_ ? std::round(v) : v;
  set(value_, true);
}
void Slider::setMaxValue(float v) {
  max_ = whole_ ? std::round(v) : v;
  set(value_, true);
}
void Slider::setWholeNumbers(bool v) {
  whole_ = v;
  if (v) {
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
  float c = clampValue(v);
  // Compared after clamping: in a 0 to 1 range, setting 3 while at 1 notifies nobody.
  bool changed = c != value_;
  value_ = c;
  refreshVisuals();
  if (changed && notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  // A range of almost no width reads as 0 instead of being divided by.
  if (std::abs(max_ - min_) < 1e-9f) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::refreshVisuals() {
  float t = normalizedValue();
  // Task lists set every bar each time they show: a bar already where it
  // belongs is left as it is.
  auto placed = [](UiRect* r, float from, float to, bool sized) {
    return !r || (r->anchorMin().x == from && r->anchorMax().x == to && (!sized || r->sizeDelta().x == 0) &&
                  r->anchoredPosition().x == 0);
  };
  // A missing rectangle counts as placed, so either one may be left unset.
  if (placed(UiRect::of(fillRect.get()), 0, t, true) && placed(UiRect::of(handleRect.get()), t, t, false)) return;
  if (auto* f = UiRect::of(fillRect.get())) {
    f->setAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
    f->setSizeDelta({0, f->sizeDelta().y});
    f->setAnchoredPosition({0, f->anchoredPosition().y});
  }
  if (auto* h = UiRect::of(handleRect.get())) {
    h->setAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
    h->setAnchoredPosition({0, h->anchoredPosition().y});
  }
}

void Slider::onEnable() {
  Selectable::onEnable();
  refreshVisuals();
}

void Slider::setFromPointer(Vec2 p) {
  auto* r = UiRect::of(node());
  if (!r) return;
  Rect box = r->localRect();
  if (box.w <= 0) return;
  Vec2 local = canvasToLocal(*node(), p);
  // box.x need not be 0: with box.x -100 and width 200, a local x of 50 gives 0.75.
  setNormalizedValue((local.x - box.x) / box.w);
}

void Slider::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
  if (isInteractable()) setFromPointer(e.position);
}

}  // namespace engine::ui
