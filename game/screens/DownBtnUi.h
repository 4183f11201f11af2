#pragma once
// The bottom tab bar: task page, game page and "mine" (withdrawal) page.
// The selected tab shows its "Selete" look and takes no press; the red dots
// announce a claimable task.
#include <vector>

#include "engine/core/Node.h"

class DownBtnUi : public engine::Component {
 public:
  engine::Node* TaskBtn = nullptr;
  engine::Node* GameBtn = nullptr;
  engine::Node* MyBtn = nullptr;
  engine::Node* Point1 = nullptr;
  engine::Node* Point2 = nullptr;

  void start() override;

  void ShowTaskPanel();
  void ShowGamePanel();
  void ShowMyInfoPanel();
  void UpdateBtn();
  void SetPointActive(bool isActive);

  int selectedIndex() const { return CurSeletIndex; }

 private:
  void select(int index);
  int CurSeletIndex = 1;
  std::vector<engine::Node*> transforms;
};
