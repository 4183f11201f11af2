#include "game/screens/DownBtnUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/MusicManager.h"
#include "game/screens/GamePanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"
#include "game/tasks/TaskPanel.h"
#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"

namespace {
void hideTimedPanel() {
  if (TopUi* top = UiManager::This()->topUi)
    if (top->TimeHbPanel) top->TimeHbPanel->setActive(false);
}
void onClick(engine::Node* tab, std::function<void()> fn) {
  if (auto* b = tab ? tab->getComponent<engine::ui::Button>() : nullptr) b->onClick.addListener(std::move(fn));
}
}  // namespace

void DownBtnUi::start() {
  transforms = {TaskBtn, GameBtn, MyBtn};
  CurSeletIndex = 1;
  onClick(TaskBtn, [this] {
    hideTimedPanel();
    ShowTaskPanel();
    MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value_底栏_任务);
  });
  onClick(GameBtn, [this] {
    ShowGamePanel();
    MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value_底栏_过关);
  });
  onClick(MyBtn, [this] {
    hideTimedPanel();
    ShowMyInfoPanel();
    MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value底栏_我的);
  });
  UpdateBtn();
}

void DownBtnUi::select(int index) {
  MusicManager::This()->playClickBtnSound();
  CurSeletIndex = index;
  UpdateBtn();
  UiManager* ui = UiManager::This();
  engine::Node* game = ui->gamePanel ? ui->gamePanel->node() : nullptr;
  engine::Node* mine = ui->myInfoPanel ? ui->myInfoPanel->node() : nullptr;
  engine::Node* tasks = ui->taskPanel ? ui->taskPanel->node() : nullptr;
  engine::Node* pages[3] = {tasks, game, mine};
  for (int i = 0; i < 3; ++i)
    if (pages[i]) pages[i]->setActive(i == index);
}

void DownBtnUi::ShowTaskPanel() { select(0); }
void DownBtnUi::ShowGamePanel() { select(1); }
void DownBtnUi::ShowMyInfoPanel() { select(2); }

void DownBtnUi::UpdateBtn() {
  if (transforms.empty()) transforms = {TaskBtn, GameBtn, MyBtn};
  for (int i = 0; i < int(transforms.size()); ++i) {
    engine::Node* tab = transforms[i];
    if (!tab) continue;
    const bool selected = i == CurSeletIndex;
    if (engine::Node* n = tab->find("Normal")) n->setActive(!selected);
    if (engine::Node* s = tab->find("Selete")) s->setActive(selected);
    if (auto* b = tab->getComponent<engine::ui::Button>()) b->setInteractable(!selected);
    engine::ui::rebuildLayoutImmediate(tab);
  }
  engine::ui::rebuildLayoutImmediate(node());
}

void DownBtnUi::SetPointActive(bool isActive) {
  if (Point1) Point1->setActive(isActive);
  if (Point2) Point2->setActive(isActive);
}
