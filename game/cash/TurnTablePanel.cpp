/*
 * Runs the lucky wheel's panel from opening to prize. A press on the start button sets isTurning
 * and starts Spin, which lets Draw fix the sector first, walks the light to it and then calls Pay.
 * Pay credits cash or records a won withdrawal amount, and hides the panel on every path.
 * OpenType, set at opening, decides the countdown, the daily tier marked as taken and the dialog.
 * The drawn sector and reward stay in members until Pay reads them.
 */
#include "game/cash/TurnTablePanel.h"

#include <random>

#include "engine/core/DateTime.h"
#include "engine/codec/FloatText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/cash/TurnTableDraw.h"
#include "game/cash/TurntableAmountList.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MoneyLedger.h"
#include "game/core/MusicManager.h"
#include "game/core/NetTime.h"
#include "game/core/PoolManger.h"
#include "game/core/PrefKeys.h"
#include "game/core/SavedTogether.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/core/GameRandom.h"
#include "game/startup/GameContral.h"

namespace {

constexpr const char* kEvent = "self_zp_analysis";

int uniformIndex(int count) {
  return std::uniform_int_distribution<int>(0, count - 1)(GameRandom::Engine(GameRandom::Stream::Wheel));
}

UiManager* ui() { return UiManager::Registered(); }

}  // namespace

void TurnTablePanel::awake() {
  if (StartBtn) StartBtn->onClick.addListener([this] { TurnTableLottery(); });
}

void TurnTablePanel::onDisable() {
  // The deadline's task ends with the panel; a spin hidden half-way is over too.
  Timer::StopSchedule(this, kTimeTask);
  // Left true, it would make TurnTableLottery ignore the presses after the panel is shown again.
  isTurning = false;
}

void TurnTablePanel::ShowTurnTablePanel(int _OpenType, const std::string& time) {
  OpenType = _OpenType;
  node()->setActive(true);
  MD::AddMd(kEvent, std::string("zp_show"));
  if (OpenType != 0 || time.empty()) {
    if (text) text->setText(kText);
    return;
  }
  auto deadline = engine::DateTime::parse(time);
  if (!deadline) {
    Debug_ger::LogWarning("TurnTablePanel: the condition deadline \"" + time + "\" is not a date-time; no countdown");
    if (text) text->setText(kText);
    return;
  }
  // Shown at once, without waiting for the task. For a deadline already past this sets the plain
  // text, and the task started below stops itself when it runs.
  showDeadline(*deadline);
  Timer::StopSchedule(this, kTimeTask);
  Timer::StartSchedule(this, 1.0f, [this, d = *deadline] { showDeadline(d); }, kTimeTask, true);
}

void TurnTablePanel::showDeadline(engine::DateTime deadline) {
  const auto [t, pro] = Utils::Dis_ProTwoTime(NetTime::This()->GetTimeNow(), deadline, 10);
  (void)pro;
  if (t == "0") {
    Timer::StopSchedule(this, kTimeTask);
    if (text) text->setText(kText);
    return;
  }
  if (text) text->setText(std::string(kText) + "\n本次提现机会剩余时间：<color=#ec1f34>" + t + "</color>");
}

void TurnTablePanel::TurnTableLottery() {
  // Taken at the press, so a second press in the same frame is ignored too.
  if (isTurning) return;
  isTurning = true;
  MusicManager::This()->playClickBtnSound();
  engine::Routines::start(node(), Spin());
}

void TurnTablePanel::Draw() {
  // Whole yuan: a redTicket of 1234567 gives 123, which allows only the cash sectors 1 and 5.
  const int x = (UserData::redTicket / 100) / 100;
  const auto table = TurnTableDraw::ForBalance(x);
  const int k = (pickIndex ? pickIndex : uniformIndex)(int(table.sectors.size()));
  // The remainder keeps an index from pickIndex inside the list: 5 with four sectors becomes 1,
  // which is sector 5.
  LottertNum = table.sectors[std::size_t(k) % table.sectors.size()];
  // Without a reward in the table the last one stays; only cash sectors can be drawn then, so
  // PayAmount does not use it.
  if (table.reward) reward = *table.reward;
}

engine::Routine TurnTablePanel::Spin() {
  co_await engine::nextFrame();
  // The prize is settled before the light moves; the walk only shows it.
  Draw();
  Debug_ger::Log("LottertNum:" + std::to_string(LottertNum));
  for (engine::Node* h : TurnTable_SelectBG)
    if (h) h->setActive(false);
  const int n = int(TurnTable_SelectBG.size());
  // Sectors up to 7 can be drawn, so indexes 0 to 7 must exist; with fewer, the light might never
  // meet its sector and the loop would not end.
  if (n < 8) {
    Debug_ger::LogError("TurnTablePanel: " + std::to_string(n) + " sector highlights, at least 8 are needed");
    isTurning = false;
    co_return;
  }
  TurnTableLight light(n, LottertNum);
  Speedtime = 0.5f;
  TurnsNum = 0;
  DuceSpeed = false;
  stopTurn = false;
  isTurning = true;
  for (;;) {
    engine::Node* lit = TurnTable_SelectBG[std::size_t(light.sector())];
    lit->setActive(true);
    co_await engine::wait(light.Speedtime());
    lit->setActive(false);
    const bool stopped = light.Advance();
    Speedtime = light.Speedtime();
    TurnsNum = light.TurnsNum();
    DuceSpeed = light.DuceSpeed();
    if (stopped) break;
  }
  stopTurn = true;
  // The loop has just switched this highlight off; it is lit again and held for half a second
  // before Pay hides the panel.
  TurnTable_SelectBG[std::size_t(light.sector())]->setActive(true);
  co_await engine::wait(0.5);
  isTurning = false;
  Pay();
}

void TurnTablePanel::Pay() {
  if (TurnTableDraw::IsCashSector(LottertNum)) {
    PayCash();
  } else if (TurnTableDraw::IsAmountSector(LottertNum)) {
    PayAmount();
  } else {
    Hide();
  }
}

// Called inside the commit that stores the prize, so that the tier and its prize are saved
// together. Openings other than 200 and 100 mark nothing.
void TurnTablePanel::markDailyTierTaken() {
  if (OpenType == 200) DataPrefabs::SetBool(PrefKeys::EveryDayTX200, true);
  if (OpenType == 100) DataPrefabs::SetBool(PrefKeys::EveryDayTX100, true);
}

void TurnTablePanel::PayCash() {
  MD::AddMd(kEvent, std::string("zp_reward_cash"));
  // Read once, so the credit, the analytics number and the dialog carry the same amount.
  const float m = UserData::GetTurnTableReward();
  // The prize and the daily tier it took: one commit.
  MoneyLedger::Together([this, m] {
    GameContral::This()->AddMoney(m, LedgerKind::Wheel);
    markDailyTierTaken();
  });
  MD::AddMd(kEvent, "zp__tixian_num", engine::floatText(m));
  const std::string num = engine::floatText(m);
  switch (OpenType) {
    case 200:
      PopUpPanel::This()->ShowReward(num, "可提现现金", "现金奖励", true, nullptr);
      break;
    case 100:
      PopUpPanel::This()->ShowReward(num, "获得现金奖励", "现金奖励", true, nullptr);
      break;
    case 0:
      PopUpPanel::This()->ShowReward(num, "获得现金奖励", "现金奖励", true, nullptr);
      // No daily tier was marked for this opening, so the game panel's daily text is left alone.
      Hide();
      return;
    default:
      break;
  }
  if (UiManager* u = ui(); u && u->gamePanel) u->gamePanel->UpdateEveryDayText();
  Hide();
}

void TurnTablePanel::PayAmount() {
  MD::AddMd(kEvent, std::string("zp_reward_tixian"));
  PopUpPanel* pop = PopUpPanel::This();
  engine::Node* d = pop->ReturnPopUp();
  const engine::Vec3 home = d ? d->localPosition : engine::Vec3{};
  TurntableAmount won;
  won.amount = std::to_string(reward);
  won.InsTime = NetTime::This()->GetTimeNow().toText();
  UserData::turntableAmountList.TurntableAmounts.push_back(won);
  // The won amount and the daily tier it took: one commit.
  SavedTogether([this] {
    UserData::turntableAmountList.Save();
    markDailyTierTaken();
  });
  MD::AddMd(kEvent, "zp_cash_num", std::to_string(reward));
  const int index = int(UserData::turntableAmountList.TurntableAmounts.size()) - 1;
  MyInfoPanel* info = ui() ? ui()->myInfoPanel : nullptr;
  // Held as a node reference, since the toggle may be gone by the time the dialog's button is
  // pressed; fly checks it, the dialog and the page before use.
  engine::NodeRef target(info ? info->AddTurnTableToggle(won, index) : nullptr);
  if (!info) Debug_ger::LogWarning("TurnTablePanel: no withdrawal panel for the won amount's toggle");

  if (OpenType != 200 && OpenType != 100 && OpenType != 0) {
    // No dialog for other openings: the instance taken above goes back unseen.
    if (d) pop->Close(d);
  } else if (d) {
    Debug_ger::Log("PopUpPanel.ShowReward " + won.amount + " | 可提现现金 | 限时提现");
    engine::NodeRef self(d);
    engine::NodeRef panelRef(info ? info->node() : nullptr);
    // The dialog stays open when its button is pressed and flies into the new toggle.
    auto fly = [self, target, panelRef, home] {
      engine::Node* dlg = self.get();
      if (!dlg) return;
      engine::Node* pageNode = panelRef.get();
      // The flight leaves the dialog at scale 0 on the toggle, so its scale and the position noted
      // before the flight are put back for the next use.
      auto restore = [self, home] {
        if (engine::Node* n = self.get()) {
          n->localScale = {1, 1, 1};
          n->localPosition = home;
        }
      };
      // With the page hidden or the toggle gone there is nowhere to fly, so the dialog just
      // closes; it has not moved yet and needs no restore.
      if (!pageNode || !pageNode->activeInHierarchy() || !target.get()) {
        PopUpPanel::This()->Close(dlg);
        return;
      }
      // The new toggle may lie below the part of the page in sight: the page
      // scrolls to it first, so the dialog flies to where the player looks.
      if (auto* page = pageNode->getComponent<MyInfoPanel>()) page->ScrollIntoView(target.get());
      engine::Tween::scale(dlg, 0.0f, 1.0f);
      engine::Tween::move(dlg, target.get()->position(), 1.0f).onComplete([self, restore] {
        engine::Node* n = self.get();
        if (!n) return;
        engine::Tweens::killTweensOf(n);
        PopUpPanel::This()->Close(n);
        // Put back a frame later, when no tween of this flight can touch it any more.
        Timer::Schedule(PopUpPanel::This()->node(), 0.0f, restore);
      });
    };
    dialog::setTitle(d, "恭喜您");
    pop->FillReward(d, won.amount, "可提现现金", "限时提现", false, fly);
    if (OpenType == 0) {
      Hide();
      return;
    }
  }
  if (UiManager* u = ui(); u && u->gamePanel) u->gamePanel->UpdateEveryDayText();
  Hide();
}

// Deactivating the node leads to onDisable, which stops the countdown and clears isTurning.
void TurnTablePanel::Hide() { node()->setActive(false); }
