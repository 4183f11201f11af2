#pragma once
// The withdrawal (account) page. Stand-in until the page is built: it holds
// the balance text and logs its refresh.
#include "engine/core/Node.h"

namespace engine::ui {
class Text;
}

class MyInfoPanel : public engine::Component {
 public:
  engine::ui::Text* HbNum = nullptr;  // balance text
  // Refreshes balance, tiers and wheel amounts.
  void UpdateTxToggle();
};
