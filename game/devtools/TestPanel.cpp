/*
 * Wires the test panel's buttons and number fields to changes in the game's state. When
 * DevTools::Present() holds, start attaches the listeners; otherwise it hides the button and the
 * panel and attaches nothing. Each field's text goes through WholeNumber first, and its handler
 * acts only on a parsed number, adding it to what is stored. The task buttons skip the parsing and
 * raise their counters by one a tap.
 */
#include "game/devtools/TestPanel.h"

#include <charconv>
#include <cstdint>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/devtools/DevTools.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskData.h"

namespace {

void onClick(const engine::NodeRef& node, std::function<void()> fn) {
  if (auto* b = node ? node->getComponent<engine::ui::Button>() : nullptr) b->onClick.addListener(std::move(fn));
}

void onEndEdit(const engine::NodeRef& node, void (*handler)(const std::string&)) {
  if (auto* f = node ? node->getComponent<engine::ui::InputField>() : nullptr)
    f->onEndEdit.addListener([handler](const std::string& text) { handler(text); });
}

}  // namespace

// Trims blanks, steps over a leading plus, which std::from_chars does not accept, and then
// requires the parse to reach the last non-blank character. So " +12 " gives 12, while "12a", "1
// 2" and a number too large for int are refused with a log line.
std::optional<int> TestPanel::WholeNumber(const std::string& field, const std::string& text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return std::nullopt;
  size_t b = text.find_last_not_of(" \t");
  const char* first = text.data() + a;
  const char* last = text.data() + b + 1;
  if (*first == '+') ++first;
  int n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end != last) {
    Debug_ger::LogWarning("TestPanel: " + field + " needs a whole number, not \"" + text + "\"");
    return std::nullopt;
  }
  return n;
}

// The number is a step, not a target: 5 typed at level 10 leads to level 15, and a negative number
// goes back. A result outside the table is put right by DataManager::CurLevelIndex when the level
// is next read.
void TestPanel::OnJumpLevel(const std::string& text) {
  auto n = WholeNumber("JumpLevel", text);
  if (!n) return;
  UserData::LXSuccessTimes += *n;
  UserData::LevelNum = UserData::LevelNum + *n;
  LevelManager::Instance()->onNewLevel();
}

void TestPanel::OnConditionTx(const std::string& text) {
  if (auto n = WholeNumber("ConditionTx", text)) UiManager::This()->AddConditionTxNum(*n);
}

void TestPanel::OnEveryDayTXTask(const std::string& text) {
  if (auto n = WholeNumber("EveryDayTXTask", text)) UiManager::This()->AddEveryDayTXTask(*n);
}

// The sum is taken in 64 bits, so a large amount cannot wrap round and slip past the check below.
// A negative number takes money away, down to a balance of exactly zero.
void TestPanel::OnAddMoney(const std::string& text) {
  auto n = WholeNumber("AddMoney", text);
  if (!n) return;
  // The balance never goes below zero, not even for a test.
  if (std::int64_t(UserData::redTicket) + std::int64_t(Utils::YuanToHB(float(*n))) < 0) {
    Debug_ger::LogWarning("TestPanel: AddMoney " + std::to_string(*n) + " would take the balance of " +
                          std::to_string(int(UserData::redTicket)) + " tickets below zero; refused");
    GameContral::This()->ShowTips("余额不足");
    return;
  }
  GameContral::This()->AddMoney(float(*n), LedgerKind::TestPanel);
}

// Panel and cover are switched together, so that the cover never stays behind without its panel. A
// template without "Dim" is fine.
void TestPanel::ShowPanel(bool shown) {
  if (auto* p = panel.get()) p->setActive(shown);
  if (engine::Node* dim = node()->find("Dim")) dim->setActive(shown);
}

void TestPanel::start() {
  if (!DevTools::Present()) {
    // Release build without the setting: nothing of the panel shows.
    if (auto* b = TestBtn.get()) b->setActive(false);
    if (auto* p = panel.get()) p->setActive(false);
    return;
  }
  // The panel's own active flag decides the toggle, so it stays right after a tap on the cover has
  // closed the panel.
  onClick(TestBtn, [this] {
    if (auto* p = panel.get()) ShowPanel(!p->activeSelf());
  });
  onClick(engine::NodeRef(node()->find("Dim")), [this] { ShowPanel(false); });
  onEndEdit(JumpLevel, OnJumpLevel);
  onEndEdit(ConditionTx, OnConditionTx);
  onEndEdit(EveryDayTXTask, OnEveryDayTXTask);
  onEndEdit(AddMoney, OnAddMoney);
  // Builds one listener per task type; the type is captured by value because the listener outlives
  // this call.
  auto task = [](TaskType type) { return [type] { UiManager::This()->AddTaskDataTimes(type, 1); }; };
  onClick(Task_Pass, task(TaskType::Pass));
  onClick(Task_AllPass, task(TaskType::AllPass));
  onClick(Task_AllVideo, task(TaskType::AllVideo));
  onClick(Task_ConPass, task(TaskType::ConPass));
  // A watched video also counts towards BackFlowVideoTimes, hence a listener of its own.
  onClick(Task_Video, [] {
    UiManager::This()->AddTaskDataTimes(TaskType::Video, 1);
    UserData::BackFlowVideoTimes = UserData::BackFlowVideoTimes + 1;
  });
}
