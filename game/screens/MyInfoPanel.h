#pragma once
// The withdrawal ("mine") page: balance and user id, three groups of tiers in
// one exclusive selection (the server's tiers, the local target tiers while
// the balance is below them, the lucky wheel's time-limited amounts), the
// requirement rows of the chosen tier, and the withdraw button, which first
// binds WeChat when no account is bound. Hosts the condition-withdrawal view.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/res/Template.h"
#include "game/cash/TXConfigsInfo.h"
#include "game/cash/TurntableAmountList.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui
class ConditionTxPanel;
class TurnTableToggle;

class MyInfoPanel : public engine::Component {
 public:
  static constexpr const char* kInstructionsUrlKey = "pages.withdrawInstructions";
  static constexpr const char* kTipConditions = "请先完成提现条件";
  static constexpr const char* kTipMoney = "金额不足";

  // Scene references.
  engine::Node* Content = nullptr;
  engine::ui::Button* CloseBtn = nullptr;
  engine::ui::Button* TxHistoryBtn = nullptr;
  engine::ui::Text* HbNum = nullptr;  // balance text (also written by GameContral.AddMoney)
  engine::ui::Text* Id = nullptr;
  ConditionTxPanel* ConditionTxPanel_ = nullptr;
  engine::Node* TXToggleParent = nullptr;  // carries the tiers' exclusive group
  engine::TemplatePtr ToggleObj;
  engine::Node* RequiresParent = nullptr;
  engine::TemplatePtr RequiresObj;
  engine::ui::Button* TXBtn = nullptr;  // has the child "Hander"
  engine::ui::Button* yszc = nullptr;   // privacy policy
  engine::ui::Button* txsm = nullptr;   // withdrawal instructions
  engine::Node* TurnTableTXToggleParent = nullptr;  // its parent is the wheel section
  engine::TemplatePtr TurnTableToggleObj;
  engine::Node* TurnTableRequiresParent = nullptr;
  engine::Node* FitScroll = nullptr;
  engine::Node* FitTitle = nullptr;

  // Selection (memory only).
  float TXAmount = 0;
  int TXId = -1;
  std::optional<amountList> CurSeleteAmountList;
  std::vector<engine::ui::Toggle*> ReallyTxToggles;
  std::vector<engine::ui::Toggle*> LocalTxToggles;
  std::vector<engine::ui::Toggle*> TurnTableToggles;
  bool isInitTurnTableTxToggl = false;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Balance, tiers and wheel amounts.
  void UpdateTxToggle();
  // A toggle for a newly won wheel amount; answers it (the amount dialog flies to it).
  engine::Node* AddTurnTableToggle(const TurntableAmount& turntableAmount, int index);
  // Scrolls the page until item (a row of it) is in sight.
  void ScrollIntoView(engine::Node* item);
  // The wheel requirement row for amount.
  void UpdateTurnTableContion(const std::string& amount);
  // An expired wheel toggle leaves the panel (the wheel section hides when none is left).
  void RemoveTurnTableToggle(TurnTableToggle* toggle);

  // The withdraw button.
  void NewTx();
  // Makes sure a WeChat account is bound, then runs txaction.
  void NewwxLogin(std::function<void()> txaction);
  // The withdraw button's line: "being confirmed" while a withdrawal waits
  // for the server's word (PendingWithdrawal), its own text otherwise.
  void ShowTxState();
  // A paid withdrawal's dialog (with the condition hint after it when guideAfter).
  static void ShowPaid(float amount, const std::string& message, bool guideAfter);
  // The older forms: withdrawal without / with the WeChat binding first.
  void Tx();
  void wxLogin();

 private:
  void BuildTierToggles();
  void RefreshTierToggles();
  void ApplyTierRules(bool build);
  void BuildTurnTableSection();
  void RefreshTurnTableSection();
  engine::ui::Toggle* MakeTurnTableToggle(const TurntableAmount& amount, int index);
  void SwitchOnFirstVisibleLocal();
  void SelectServerTier(int i);
  void FillRequires(const std::vector<requires_>& reqs);
  void FillAmountRow(engine::Node* parent, const engine::TemplatePtr& rowTemplate, const std::string& title,
                     int amount);
  void HideRows(engine::Node* parent);
  void OnServerTier(int i);
  void OnLocalTier(int j);
  void OnTurnTableTier(int k);
  // Steps 1 to 4 of a withdrawal: false (with the tip shown) when it cannot go ahead.
  bool CheckTx();
  void WithdrawStep(float amount, bool guideAfter);
  void Relayout();
  engine::Node* WheelSection() const;
  engine::ui::ToggleGroup* Group() const;
  bool setUp_ = false;
  std::string txBtnText_;  // the withdraw button's own line
};
