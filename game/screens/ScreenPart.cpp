#include "game/screens/ScreenPart.h"

#include "engine/res/Resources.h"
#include "game/core/Debug_ger.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"

namespace {
template <class T>
void link(engine::Node* root, PanelRef<T>& field) {
  if (T* found = root->getComponentInChildren<T>(true)) field = found;
}
}  // namespace

void ScreenPart::awake() {
  engine::Node* made = engine::Resources::instantiate(templatePath, node());
  if (!made) {
    Debug_ger::LogError("ScreenPart " + node()->name() + ": no template " + templatePath);
    return;
  }
  instance_ = made;
  UiManager* ui = UiManager::This();
  link(made, ui->topUi);
  link(made, ui->downBtnUi);
  link(made, ui->gamePanel);
  link(made, ui->hbPanel);
}
