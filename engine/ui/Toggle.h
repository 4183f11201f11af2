#pragma once
// An on/off switch. Its graphic (a check mark) shows while it is on. In a
// group, switching one on switches the others off; a group that does not
// allow switching off keeps its one toggle on when it is clicked again.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;
  NodeRef graphic;  // shown while on
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state and tells the listeners (and the group).
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_; }
  void setGroup(ToggleGroup* group);

  void onPointerClick(const PointerEventData& e) override;
  void onEnable() override;
  void start() override { refreshGraphic(); }
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void refreshGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  ~ToggleGroup() override;
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff(bool notify = true);
  // With switching off not allowed and nothing on, the first toggle goes on.
  void ensureValidState();

  void start() override { ensureValidState(); }
  void onDestroy() override;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  void turnedOn(Toggle* t, bool notify);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
