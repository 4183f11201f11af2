/*
 * Builds one panel from a template under its own node and keeps the screen manager's panel
 * pointers in step with that instance's life: awake links what it finds, onDestroy unlinks it.
 */
#include "game/screens/ScreenPart.h"

#include "engine/res/Resources.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"

namespace {
template <class T>
void link(engine::Node* root, T*& field) {
  // A field is left alone when this template has no such panel, so one slot does not wipe what
  // another has linked.
  if (T* found = root->getComponentInChildren<T>(true)) field = found;
}
// The screen manager forgets a panel that goes with this slot's instance.
template <class T>
void unlink(engine::Node* root, T*& field) {
  // Cleared only while it still points at this instance's panel; one linked since by another slot
  // stays.
  if (field && root && root->getComponentInChildren<T>(true) == field) field = nullptr;
}
}  // namespace

void ScreenPart::awake() {
  engine::Node* made = engine::Resources::instantiate(templatePath, node());
  if (!made) {
    Debug_ger::LogError("ScreenPart " + node()->name() + ": no template " + templatePath);
    return;
  }
  // Set only on success, so after a failed build onDestroy finds nothing to unlink.
  instance_ = made->weak();
  UiManager* ui = UiManager::This();
  link(made, ui->topUi);
  link(made, ui->downBtnUi);
  link(made, ui->gamePanel);
  link(made, ui->hbPanel);
}

void ScreenPart::onDestroy() {
  // An ending run is not made again just to forget the panels.
  if (!GameRun::active()) return;
  UiManager* ui = UiManager::Registered();
  auto held = instance_.lock();
  engine::Node* made = held.get();
  if (!ui || !made) return;
  unlink(made, ui->topUi);
  unlink(made, ui->downBtnUi);
  unlink(made, ui->gamePanel);
  unlink(made, ui->hbPanel);
}
