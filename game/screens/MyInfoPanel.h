#pragma once
// The withdrawal (account) page. Stand-in until the page is built: it holds
// the balance text and the condition-withdrawal view, and logs its refresh
// and the WeChat login.
#include "engine/core/Node.h"

namespace engine::ui {
class Text;
}
class ConditionTxPanel;

class MyInfoPanel : public engine::Component {
 public:
  engine::ui::Text* HbNum = nullptr;               // balance text
  ConditionTxPanel* ConditionTxPanel_ = nullptr;  // the condition-withdrawal view
  // Refreshes balance, tiers and wheel amounts.
  void UpdateTxToggle();
  void wxLogin();
};
