/*
 * Keeps on/off switches and makes those in a group exclusive. Toggle and group hold plain pointers
 * to each other, so whichever is destroyed first unlinks itself from the other. A change passes
 * through set, where the group may refuse it; then the graphic updates, the group switches the
 * others off, and the toggle's own listeners are told last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

Toggle::~Toggle() {
  if (group_) group_->remove(this);
}

void Toggle::onDestroy() { setGroup(nullptr); }

void Toggle::setGroup(ToggleGroup* g) {
  if (group_ == g) return;
  if (group_) group_->remove(this);
  group_ = g;
  if (group_) {
    group_->add(this);
    // Joining while on makes this toggle the group's choice, and the others switch off with
    // notification.
    if (isOn_) group_->turnedOn(this, true);
  }
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  // The last toggle of a group that must keep one on stays on.
  if (!on && group_ && !group_->allowSwitchOff && group_->anyTogglesOn() && group_->activeToggles().size() == 1 &&
      isActiveAndEnabled())
    return;
  // Stored before the group and listeners run, so they read the new state and setting it again
  // returns early.
  isOn_ = on;
  refreshGraphic();
  if (on && group_) group_->turnedOn(this, notify);
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::refreshGraphic() {
  if (Node* g = graphic.get())
    if (auto* gr = g->getComponent<Graphic>()) {
      Color t = gr->tint();
      t.a = isOn_ ? 1.f : 0.f;
      gr->setTint(t);
    }
}

void Toggle::onEnable() {
  Selectable::onEnable();
  refreshGraphic();
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
  for (auto* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::onDestroy() {
  for (auto* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

void ToggleGroup::add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::remove(Toggle* t) { std::erase(toggles_, t); }

bool ToggleGroup::anyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (auto* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::turnedOn(Toggle* on, bool notify) {
  // Iterates over a copy, because a listener may add or remove toggles and invalidate iterators
  // into toggles_.
  for (auto* t : std::vector<Toggle*>(toggles_)) {
    if (t == on || !t->isOn()) continue;
    t->isOn_ = false;
    t->refreshGraphic();
    if (notify) t->onValueChanged.invoke(false);
  }
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  for (auto* t : std::vector<Toggle*>(toggles_)) {
    if (!t->isOn()) continue;
    // Written directly, because set can refuse to switch off the last toggle of a group.
    t->isOn_ = false;
    t->refreshGraphic();
    if (notify) t->onValueChanged.invoke(false);
  }
}

void ToggleGroup::ensureValidState() {
  if (allowSwitchOff || anyTogglesOn() || toggles_.empty()) return;
  // toggles_ is in joining order, so the earliest remaining member goes on, and its listeners are
  // told.
  toggles_.front()->setIsOn(true);
}

}  // namespace engine::ui
