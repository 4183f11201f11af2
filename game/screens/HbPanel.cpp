/*
 * Runs the red-packet panel for its three kinds: passed level, timed and task. A Show method sets
 * the kind, fetches the reward and activates the panel; Receive() then pays the plain amount, or
 * MoreRevice() plays a video for the larger one. Both end in a reward pop-up whose callback
 * credits the money together with the matching state change. Callbacks that may come late hold a
 * NodeRef or copied values, since the panel can be hidden or gone by then. busy_ blocks presses
 * while a video is pending.
 */
#include "game/screens/HbPanel.h"

#include <memory>
#include <string>

#include "engine/codec/FloatText.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRandom.h"
#include "game/core/MoneyLedger.h"
#include "game/core/MusicManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/HBFLY.h"
#include "game/screens/PassUpload.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/ScreenLayers.h"
#include "game/screens/TopUi.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"
#include "game/tasks/TaskPanel.h"
#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"
#include "game/sdk/ad/AD.h"
#include "game/sdk/ad/ADData.h"
#include "game/startup/GameContral.h"

namespace {

constexpr const char* kVideoFailed = "视频播放失败";
constexpr const char* kTopMultiplied = "获得多倍奖励";
constexpr const char* kTopCash = "获得现金奖励";
constexpr const char* kDownPass = "过关红包奖励";
constexpr const char* kDownTimed = "拆红包奖励";
constexpr const char* kDownTask = "任务奖励";
constexpr const char* kDownSpecial = "看视频辛苦了，恭喜获得多倍奖励";
constexpr const char* kTimedKind = "现金奖励";
constexpr const char* kTaskKind = "任务奖励";
// Seconds of the interstitials' delays and of the special level's notice.
constexpr float kTimedPlaqueDelay = 1.f, kTaskPlaqueDelay = 0.8f, kSpecialNotice = 1.f;
// The arrival sound plays as the packets reach the balance.
constexpr float kFlightSeconds = HBFLY::kBurstSeconds + HBFLY::kFlySeconds;

// Marks are numbered by position and replaced once each: "x{0} {1}%" with "4" and "20" gives "x4
// 20%". A mark the text lacks is skipped.
std::string fill(std::string text, std::initializer_list<std::string> values) {
  int i = 0;
  for (const std::string& v : values) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), v);
  }
  return text;
}

std::string amountText(float yuan) { return engine::floatText(yuan); }

void setText(engine::ui::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
void setShown(engine::Component* c, bool shown) {
  if (c) c->node()->setActive(shown);
}
void setShown(engine::Node* n, bool shown) {
  if (n) n->setActive(shown);
}

// Delays of the panel that outlive its hiding run on the screen manager.
engine::Node* screenHost() { return UiManager::This()->node(); }

void flyToBalance() {
  if (HBFLY* fly = HBFLY::This()) fly->HbFly(nullptr, nullptr);
  Timer::Schedule(screenHost(), kFlightSeconds, [] { MusicManager::This()->playgethbSound(); });
}

void qhb(const char* key, const std::string& value) { MD::AddMd(MDData::Event_self_qhb_analysis, key, value); }

void settle(bool special) { LevelManager::Instance()->Settlement(special); }

// A timed or task packet: the claim's own state (the countdown that starts,
// the task that ends) and the credit are one commit.
void payClaim(const std::function<void()>& claimed, float reward, LedgerKind kind) {
  MoneyLedger::Together([&] {
    if (claimed) claimed();
    GameContral::This()->AddMoney(reward, kind);
  });
}

}  // namespace

namespace {
// Totals are summed in whole fen, so a total is always the amount plus the
// bonus the panel's combo line shows, to the fen.
int fenOf(float yuan) { return Utils::FenToCover(yuan); }
float yuanOf(int fen) { return Utils::SaveFloat_Two(float(fen) / 100); }
// percent of an amount in whole fen, halves away from zero.
int bonusFen(float yuan, int percent) {
  // Widened before multiplying, because fen times percent can outgrow an int.
  const long long scaled = (long long)fenOf(yuan) * percent;
  // Integer division drops the remainder, so 50 is added first: 125 fen at 10 percent is 1250,
  // then 1300 / 100 = 13 fen. Negative amounts are flipped to round the same way.
  return int(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
}
}  // namespace

float HbPanel::Bonus(float amount, int percent) { return yuanOf(bonusFen(amount, percent)); }

// 2.00 at 15 percent is 200 + 30 fen, so 2.30.
float HbPanel::PlainTotal(float base, int percent) { return yuanOf(fenOf(base) + bonusFen(base, percent)); }

// The bonus comes from the base, not from the multiplied amount: base 2.00, multiplied 6.00 and 15
// percent give 600 + 30 fen, so 6.30.
float HbPanel::MultipliedTotal(float base, float multiplied, int percent) {
  return yuanOf(fenOf(multiplied) + bonusFen(base, percent));
}

// Here the bonus is taken from the multiplied amount: 6.00 at 15 percent gives 600 + 90 fen, so
// 6.90.
float HbPanel::SpecialTotal(float multiplied, int percent) {
  return yuanOf(fenOf(multiplied) + bonusFen(multiplied, percent));
}

void HbPanel::start() {
  if (MoreReceiveBtn) MoreReceiveBtn->onClick.addListener([this] { MoreRevice(); });
  if (ReceiveBtn) ReceiveBtn->onClick.addListener([this] { Receive(); });
}

void HbPanel::onEnable() {
  // The plain button starts hidden at every showing and appears after kReceiveDelay, which leaves
  // the video button alone at first.
  setShown(ReceiveBtn, false);
  // A timer left from an earlier showing would bring the button out too soon.
  Timer::StopSchedule(this, kReceiveKey);
  engine::NodeRef receive(ReceiveBtn ? ReceiveBtn->node() : nullptr);
  Timer::StartSchedule(
      this, kReceiveDelay, [receive] { setShown(receive.get(), true); }, kReceiveKey, true);
  if (UserData::ConditionTxTime != "0")
    if (TopUi* top = UiManager::This()->topUi) top->ShowCantxTips();
  MusicManager::This()->playhbSound();
  if (Packet) {
    // The packet pops open: from small to a little over its size and back.
    engine::Tweens::killTweensOf(Packet);
    // Starts small again at each showing, which is why a running pop is stopped first: it would
    // fight over the same scale.
    Packet->localScale = {0.3f, 0.3f, 1};
    engine::Tween::scale(Packet, {1, 1, 1}, 0.45f).setEase(engine::Ease::OutBack);
  }
}

// Restoring the layers here covers every way the panel gets hidden, not just hide().
void HbPanel::onDisable() {
  if (PassLevel) passLevelLayering(false);
}

void HbPanel::raise(engine::Node* node, int order) {
  if (!node) return;
  // The old draw state is saved before it is changed; after the next call it could no longer be
  // read.
  raised_.emplace_back(engine::NodeRef(node), engine::ui::drawAboveState(node));
  engine::ui::setDrawAbove(node, true, order);
}

void HbPanel::passLevelLayering(bool shown) {
  UiManager* ui = UiManager::This();
  TopUi* top = ui->topUi;
  if (shown) {
    // Raising twice would save the raised state as the original, and the nodes would stay on top
    // afterwards.
    if (!raised_.empty()) return;
    // The withdraw button and the withdrawal hints stay in sight and in reach
    // above the panel, and the withdrawal page that button opens comes above
    // the panel too.
    if (top) {
      raise(top->TXBtn ? top->TXBtn->node() : nullptr, ScreenLayers::kWithdrawButtonOverPanel);
      raise(top->CanTxTips, ScreenLayers::kWithdrawButtonOverPanel);
      raise(top->TxNumTips, ScreenLayers::kWithdrawButtonOverPanel);
      raise(top->HandMover, ScreenLayers::kWithdrawButtonOverPanel);
    }
    raise(ui->myInfoPanel ? ui->myInfoPanel->node() : nullptr, ScreenLayers::kWithdrawalOverPanel);
    // A page that is already open needs its tabs raised as well. This must follow the raises
    // above, because WithdrawalPageShown() raises nothing while raised_ is empty.
    if (ui->myInfoPanel && ui->myInfoPanel->node()->activeInHierarchy()) WithdrawalPageShown(true);
    return;
  }
  // Tabs go back first, then the rest in reverse order, so everything unwinds the way it was
  // raised.
  WithdrawalPageShown(false);
  // Each goes back to its own layer (the withdrawal page keeps drawing above the board).
  for (auto it = raised_.rbegin(); it != raised_.rend(); ++it)
    if (engine::Node* n = it->first.get()) engine::ui::restoreDrawAbove(n, it->second);
  raised_.clear();
  if (top) top->ShowGoalAgain();
}

// Raises the tab bar along with the withdrawal page, but only while the pass-level panel has
// raised its nodes. raisedTabs_ holds the saved state, so repeated calls with the same value
// change nothing.
void HbPanel::WithdrawalPageShown(bool shown) {
  if (shown && !raised_.empty() && !raisedTabs_) {
    DownBtnUi* tabs = UiManager::This()->downBtnUi;
    if (!tabs) return;
    raisedTabs_.emplace(engine::NodeRef(tabs->node()), engine::ui::drawAboveState(tabs->node()));
    engine::ui::setDrawAbove(tabs->node(), true, ScreenLayers::kWithdrawalOverPanel);
  } else if (!shown && raisedTabs_) {
    if (engine::Node* n = raisedTabs_->first.get()) engine::ui::restoreDrawAbove(n, raisedTabs_->second);
    raisedTabs_.reset();
  }
}

void HbPanel::showAmount() {
  setText(HbNum, fill("+<color=#fffff><size=84>{0}</size></color>元", {amountText(Reward)}));
}

// Flag and buttons change together; every Show method clears them, so a new showing never starts
// locked.
void HbPanel::setBusy(bool busy) {
  busy_ = busy;
  if (MoreReceiveBtn) MoreReceiveBtn->setInteractable(!busy);
  if (ReceiveBtn) ReceiveBtn->setInteractable(!busy);
}

void HbPanel::hide() { node()->setActive(false); }

void HbPanel::ShowPassLevelHb() {
  setBusy(false);
  node()->setActive(true);
  // Comes after activation, and PassLevel must become true below, or onDisable() would leave the
  // raised nodes where they are.
  passLevelLayering(true);
  if (Game* game = engine::World::findObjectOfType<Game>()) game->CloseBlock();
  AD::OpenPlaque(ADData::extra_win);
  PassLevel = true;
  timehb = false;
  taskhb = false;
  Reward = UserData::PassLevelHbNum();
  showAmount();
  // This level joins the streak before the percentage is read and the count is shown.
  UserData::LXSuccessTimes += 1;
  // Kept in LDPercentage, so the total paid later uses the percentage shown here.
  LDPercentage = UserData::LDPercentage();
  const float bonus = Bonus(Reward, LDPercentage);
  setText(LDText, fill("连对<color=#fffff>x{0}</color>  加成<color=#fffff>{1}%    ({2}元)</color>",
                       {std::to_string(UserData::LXSuccessTimes), std::to_string(LDPercentage), amountText(bonus)}));
  setText(SpeedText, fill("超神！过关速度超过<color=#fffff>{0}</color>%的人", {std::to_string(GameRandom::Range(85, 99))}));
  setShown(LDText, true);
  setShown(SpeedText, true);
  if (!DataPrefabs::HasKey(PrefKeys::fst_play3_show)) {
    MD::AddMd(MDData::Event_fst_play3_show);
    DataPrefabs::SetString(PrefKeys::fst_play3_show, "0");
  }
  qhb(MDData::Key_redpack_id, std::to_string(int(UserData::LevelNum)));
  qhb(MDData::Key_is_show, "1");
}

void HbPanel::ShowTimeHb(std::function<void()> action, const std::string& name) {
  setBusy(false);
  // Kept until the reward is paid, then run by payClaim() with the credit.
  ReceiveAction = std::move(action);
  timehbIndex = name;
  // PassLevel is cleared before activation, so hiding this packet does not touch the raised
  // layers.
  PassLevel = false;
  timehb = true;
  taskhb = false;
  node()->setActive(true);
  Reward = UserData::timeHbNum();
  showAmount();
  setShown(LDText, true);
  setText(LDText, kTimedKind);
  setShown(SpeedText, false);
}

void HbPanel::ShowTaskHb(std::function<void()> action, int taskNum) {
  setBusy(false);
  ReceiveAction = std::move(action);
  listNum = taskNum;
  PassLevel = false;
  timehb = false;
  taskhb = true;
  node()->setActive(true);
  Reward = UserData::TaskHbNum();
  showAmount();
  setShown(LDText, true);
  setText(LDText, kTaskKind);
  setShown(SpeedText, false);
}

void HbPanel::firstClickMark() {
  if (DataPrefabs::HasKey(PrefKeys::fst_play3_click)) return;
  MD::AddMd(MDData::Event_fst_play3_click);
  DataPrefabs::SetString(PrefKeys::fst_play3_click, "0");
}

// A failed video pays nothing; unlocking the buttons lets the player press again.
void HbPanel::videoFailed() {
  setBusy(false);
  GameContral::This()->ShowTips(kVideoFailed);
}

void HbPanel::MoreRevice() {
  MusicManager::This()->playClickBtnSound();
  // Refuses a second press while a video runs, and a press before any kind was shown.
  if (busy_ || (!PassLevel && !timehb && !taskhb)) return;
  if (PassLevel) {
    qhb(MDData::Key_is_click, "1");
    firstClickMark();
  }
  setBusy(true);
  engine::NodeRef self(node());
  // Looks up the panel again through the reference, since the video may outlast it.
  auto played = [self] {
    if (!self) return;
    HbPanel* p = self->getComponent<HbPanel>();
    if (p->PassLevel) p->payPassMultiplied();
    else if (p->timehb) {
      // The larger amount is worked out from the plain one; the task branch asks for its own
      // figure instead.
      p->Reward = UserData::timeMoreHbNum(p->Reward);
      const float reward = p->Reward;
      // Copied, so the pop-up's callback pays the right claim even if the panel shows another
      // packet meanwhile.
      auto action = p->ReceiveAction;
      PopUpPanel::This()->ShowReward(amountText(reward), kTopMultiplied, kDownTimed, true, [reward, action] {
        flyToBalance();
        payClaim(action, reward, LedgerKind::Timed);
      });
      MD::AddMd(MDData::Event_self_chb_analysiss, MDData::Key_chb_click_number, p->timehbIndex,
                {MDData::Key_chb_click_price, amountText(reward)});
      p->hide();
    } else {
      p->Reward = UserData::TaskMoreHbNum();
      const float reward = p->Reward;
      auto action = p->ReceiveAction;
      PopUpPanel::This()->ShowReward(amountText(reward), kTopMultiplied, kDownTask, true, [reward, action] {
        flyToBalance();
        payClaim(action, reward, LedgerKind::Task);
      });
      MD::AddMd(MDData::Event_slef_list_analysis, MDData::Key_list_num, std::to_string(p->listNum),
                {MDData::Key_list_reward, amountText(reward)});
      p->hide();
    }
  };
  auto failed = [self] {
    if (self) self->getComponent<HbPanel>()->videoFailed();
  };
  AD::OpenVideo(ADData::gold_mfzs, played, failed, failed);
}

void HbPanel::payPassMultiplied() {
  // Reward keeps the plain amount here, as the bonus is based on it.
  const float total = MultipliedTotal(Reward, UserData::PassLevelMoreHbNum(Reward), LDPercentage);
  engine::NodeRef self(node());
  PassUpload::Then([self, total] {
    PopUpPanel::This()->ShowReward(amountText(total), kTopMultiplied, kDownPass, true, [total] {
      qhb(MDData::Key_is_double_reward, "1");
      qhb(MDData::Key_is_price, amountText(total));
      // Counts the level in the pop-up's callback, where Receive() counts it at the press.
      UserData::CurGamePassLevelTimes += 1;
      flyToBalance();
      MoneyLedger::Together([total] {
        settle(false);
        GameContral::This()->AddMoney(total, LedgerKind::Multiplied);
      });
      // The cycle wraps after the commit, so settle() still runs with the count at 4.
      if (UserData::CurGamePassLevelTimes == 4) UserData::CurGamePassLevelTimes = 0;
    });
    if (self) self->getComponent<HbPanel>()->hide();
  });
}

void HbPanel::playSpecialVideo() {
  engine::NodeRef self(node());
  auto played = [self] {
    if (!self) return;
    HbPanel* p = self->getComponent<HbPanel>();
    // Reward is replaced by the multiplied amount first, so SpecialTotal() takes the bonus from
    // that.
    p->Reward = UserData::PassLevelMoreHbNum(p->Reward);
    const float total = SpecialTotal(p->Reward, p->LDPercentage);
    PassUpload::Then([self, total] {
      PopUpPanel::This()->ShowReward(amountText(total), kTopMultiplied, kDownSpecial, true, [total] {
        qhb(MDData::Key_is_double_reward, "1");
        qhb(MDData::Key_is_price, amountText(total));
        flyToBalance();
        MoneyLedger::Together([total] {
          GameContral::This()->AddMoney(total, LedgerKind::SpecialLevel);
          settle(true);
        });
      });
      if (self) self->getComponent<HbPanel>()->hide();
    });
  };
  auto failed = [self] {
    if (self) self->getComponent<HbPanel>()->videoFailed();
  };
  AD::OpenVideo(ADData::extra_mfzs, played, failed, failed);
}

void HbPanel::Receive() {
  MusicManager::This()->playClickBtnSound();
  if (busy_ || (!PassLevel && !timehb && !taskhb)) return;
  if (PassLevel) {
    qhb(MDData::Key_is_click, "0");
    firstClickMark();
    UserData::CurGamePassLevelTimes += 1;
    // Counts 1 to 3 take the plain path; the fourth turns to the video.
    if (UserData::CurGamePassLevelTimes == 4) {
      // The special level of the cycle: its reward always goes through a
      // video. Presses wait until the video has answered.
      setBusy(true);
      PopUpPanel::This()->ShowSpeicalLevelVideoWXTS(kSpecialNotice);
      engine::NodeRef self(node());
      Timer::Schedule(
          screenHost(), kSpecialNotice,
          [self] {
            if (self) self->getComponent<HbPanel>()->playSpecialVideo();
          },
          true);
      // The next cycle starts at once, without waiting for the video's answer.
      UserData::CurGamePassLevelTimes = 0;
      return;
    }
    AD::OpenPlaque(ADData::extra_fail);
    hide();
    const float total = PlainTotal(Reward, LDPercentage);
    PopUpPanel::This()->ShowReward(amountText(total), kTopCash, kDownPass, true, [total] {
      qhb(MDData::Key_is_reward, "1");
      qhb(MDData::Key_is_price, amountText(total));
      // The pop-up opens first and the credit waits for PassUpload; in payPassMultiplied() the
      // pop-up itself waits.
      PassUpload::Then([total] {
        MoneyLedger::Together([total] {
          GameContral::This()->AddMoney(total, LedgerKind::LevelPacket);
          settle(false);
        });
      });
    });
    return;
  }
  const float reward = Reward;
  auto action = ReceiveAction;
  if (timehb) {
    hide();
    const std::string index = timehbIndex;
    PopUpPanel::This()->ShowReward(amountText(reward), kTopCash, kDownTimed, true, [reward, action, index] {
      payClaim(action, reward, LedgerKind::Timed);
      MD::AddMd(MDData::Event_self_chb_analysiss, MDData::Key_chb_click_number, index,
                {MDData::Key_chb_click_price, amountText(reward)});
    });
    Timer::Schedule(screenHost(), kTimedPlaqueDelay, [] { AD::OpenPlaque(ADData::game_in); });
    return;
  }
  // The checks above leave just the task packet here.
  Timer::Schedule(screenHost(), kTaskPlaqueDelay, [] { AD::OpenPlaque(ADData::activity_win); });
  hide();
  const int list = listNum;
  PopUpPanel::This()->ShowReward(amountText(reward), kTopCash, kDownTask, true, [reward, action, list] {
    MD::AddMd(MDData::Event_slef_list_analysis, MDData::Key_list_num, std::to_string(list),
              {MDData::Key_list_reward, amountText(reward)});
    payClaim(action, reward, LedgerKind::Task);
  });
}
