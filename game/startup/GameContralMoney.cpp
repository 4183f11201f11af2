// The game controller's money: the reward after a won level, crediting, the
// withdrawal hints and progress uploads.
#include <charconv>

#include "engine/codec/FloatText.h"
#include "engine/ui/Text.h"
#include "game/cash/NetServe.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MoneyLedger.h"
#include "game/core/SavedTogether.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/startup/ProgressUploads.h"
#include "game/startup/SaveTrouble.h"

namespace {
constexpr float kPassUploadRetry = 5;  // seconds of real time
constexpr float kTipsSeconds = 3;
constexpr int kBackFlowVideos = 15;    // above this many videos, credits feed the back-flow reward
constexpr float kBackFlowShare = 0.2f;
constexpr float kNoTierAmount = 300;
const char* const kPass = "pass";
const char* const kVideo = "video";

// A tier amount text as yuan; text that is no number counts as 0 (logged).
float amountOf(const std::string& text) {
  float v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e) {
    Debug_ger::LogWarning("GameContral: a tier amount is not a number: \"" + text + "\"; taken as 0");
    return 0;
  }
  return v;
}

void logUpload(const std::string& key, bool ok) {
  Debug_ger::Log((ok ? "已上传任务" : "服务器出错") + key);
}

std::string fillIn(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}

UiManager* screens() { return UiManager::This(); }

// A packet the player opened is not paid yet: the panel shows it, or the
// reward dialog that pays it waits for its press.
bool PacketUnpaid(const HbPanel& hb) {
  return hb.node()->activeSelf() || PopUpPanel::This()->IsShown(PopUpPanel::kReward);
}

// The won level's packet. A timed or task packet opened while the level
// ended is never replaced unpaid: the level's packet opens once it is paid.
void ShowLevelPacket(GameContral* host) {
  HbPanel* hb = screens()->hbPanel;
  if (!hb) return Debug_ger::Log("GameContral.PassLevel: no red-packet panel on this screen");
  if (!PacketUnpaid(*hb)) return hb->ShowPassLevelHb();
  Debug_ger::Log("GameContral.PassLevel: a red packet is open; the level's packet opens once it is paid");
  engine::NodeRef panel(hb->node());
  Timer::Schedile_Untils(
      host, [panel] { return !panel || !PacketUnpaid(*panel->getComponent<HbPanel>()); },
      [panel] {
        if (panel) panel->getComponent<HbPanel>()->ShowPassLevelHb();
      });
}
}  // namespace

// ---- a won level

void GameContral::PassLevel() {
  if (engine::ui::Text* name = screens()->LevelName) {
    if (engine::Node* plate = name->node()->parent()) plate->setActive(false);
  }
  if (!DataPrefabs::Readable()) {
    // Whether the new-player reward is due is the saved progress's to say:
    // the won level waits until the store can be read again.
    Debug_ger::LogWarning("GameContral.PassLevel: the store cannot be read now; the reward waits for it");
    Timer::Schedule(this, float(SaveTrouble::kRetrySeconds), [] { if (auto* c = Registered()) c->PassLevel(); });
    return;
  }
  if (UserData::IsNewPlayer == 0 && !TxConfigsKnown && UserData::TXConfigsInfos.conditionList.empty()) {
    // Whether the new-player reward is due is the server's configuration to
    // say: without it the level waits, and the player is told why.
    Debug_ger::LogWarning("GameContral.PassLevel: no withdrawal configuration yet; the first level's reward waits for it");
    ShowTips(kTipWaitingForConfig);
    RefreshTxConfig();
    Timer::Schedule(this, kTipsSeconds, [] { if (auto* c = Registered()) c->PassLevel(); }, true);
    return;
  }
  if (UserData::IsNewPlayer == 0) {
    const auto& tiers = UserData::TXConfigsInfos.conditionList;
    if (!tiers.empty() && tiers.front().total_num > 0) {
      // Marked in the reward's own commit: a run killed before it pays
      // the reward at the next win, one killed after it never again.
      PassFirstLevel();
      return;
    }
    UserData::IsNewPlayer = 1;
  }
  ShowLevelPacket(this);
}

// The first level's "pass" upload, made again 5 s of real time after a try
// failed (or timed out) until the server has it: the new-player reward is
// paid only then, and the level stays won (not settled) meanwhile. The
// reward stays owed (IsNewPlayer 0) until it is paid, across restarts too.
void GameContral::PassFirstLevel() {
  const int attempt = ++firstLevelAttempt_;
  UpLoadTXTaskNum(
      kPass, [] { if (auto* g = Registered()) g->NewPlayerReward(); },
      [attempt] {
        GameContral* g = Registered();
        if (!g || attempt != g->firstLevelAttempt_) return;
        Debug_ger::LogWarning("GameContral: the first level's pass upload failed; trying again in 5 s");
        auto again = [attempt] {
          if (auto* c = Registered(); c && attempt == c->firstLevelAttempt_) c->PassFirstLevel();
        };
        ProgressUploads::TellRetrying(again);
        Timer::Schedule(g, kPassUploadRetry, again, true);
      });
}

void GameContral::NewPlayerReward() {
  if (UserData::IsNewPlayer != 0) {  // a second answer to the same upload
    Debug_ger::LogWarning("GameContral: the new-player reward was paid already");
    return;
  }
  UserData::CurGamePassLevelTimes += 1;
  // The reward, its mark and the first level's settlement: one commit.
  MoneyLedger::Together([this] {
    UserData::IsNewPlayer = 1;
    AddMoney(UserData::NewPlayerHb, LedgerKind::NewPlayer);
    const std::string amount = engine::floatText(UserData::NewPlayerHb);
    const auto& tiers = UserData::TXConfigsInfos.conditionList;
    if (!tiers.empty()) {
      for (const requires_& r : tiers.front().Requires) {
        if (r.type == kPass) {
          PopUpPanel::This()->ShowReward(amount, "获得现金奖励",
                                         fillIn("距离下次提现机会还差{0}关", std::to_string(r.need - 1)), true, [] {});
        } else if (r.type == kVideo) {
          PopUpPanel::This()->ShowReward(amount, "获得现金奖励", "", true, [] {});
        }
      }
    }
    LevelManager::Instance()->Settlement(false);
  });
}

// ---- crediting

void GameContral::AddMoney(float money, LedgerKind kind) {
  Debug_ger::Log("UserData.userInfo.redTicket:" + std::to_string(int(UserData::redTicket)));
  // The task states, the back-flow share and the credit with its row are
  // one commit (and join the payment under way, if any).
  SavedTogether([this, money, kind] {
    SaveTaskDatas();
    if (money > 0 && UserData::BackFlowVideoTimes > kBackFlowVideos) {
      // The reserve stays a two-decimal amount: float sums of shares would
      // drift to amounts such as 5.400001 yuan.
      UserData::BackFlowVideoHbNum =
          Utils::SaveFloat_Two(UserData::BackFlowVideoHbNum + Utils::SaveFloat_Two(money * kBackFlowShare));
    }
    MoneyLedger::Record(money, kind, [money] { UserData::redTicket = UserData::redTicket + Utils::YuanToHB(money); });
  });

  UiManager* ui = screens();
  if (ui->topUi) ui->topUi->UpdateTxBtnInfo();
  if (MyInfoPanel* page = ui->myInfoPanel) {
    if (page->HbNum) page->HbNum->setText(engine::floatText(UserData::userInfo.Money()));
    if (page->node()->activeInHierarchy()) page->UpdateTxToggle();
  }

  const auto& tiers = UserData::TXConfigsInfos.conditionList;
  if (!tiers.empty() && tiers.front().total_num >= 1 && Utils::Covers(UserData::redTicket, amountOf(tiers.front().amount)) &&
      RequiresFinish(tiers.front().Requires).finished) {
    PopUpPanel::This()->ShowNewPlayerCanTx();
  }

  TxTier next = GetFirestNeedTX();
  if (!ui->topUi) return;
  if (!next.reached) {
    ui->topUi->ShowTxNumTips(next.amount);
  } else if (next.ready) {
    ui->topUi->ShowTxNumTips2(next.amount);
  } else {
    ui->topUi->ShowTxNumTips3(next.amount, next.missing, next.missingType);
  }
}

GameContral::TxTier GameContral::GetFirestNeedTX() {
  for (const amountList& tier : UserData::TXConfigsInfos.conditionList) {
    if (tier.total_num < 1) continue;
    const float amount = amountOf(tier.amount);
    if (!Utils::Covers(UserData::redTicket, amount)) return {false, amount, false, 0, {}};
    RequireCheck r = RequiresFinish(tier.Requires);
    if (r.finished) return {true, amount, true, 0, {}};
    return {true, amount, false, r.missing, r.missingType};
  }
  Debug_ger::Log("本地提现");
  float amount = kNoTierAmount;
  for (const LocalAmountList& local : UserData::TXConfigsInfos.LocalAmountLists) {
    amount = amountOf(local.amount);
    if (!Utils::Covers(UserData::redTicket, amount)) return {false, amount, true, 0, {}};
  }
  return {false, amount, false, 0, {}};
}

GameContral::RequireCheck GameContral::RequiresFinish(const std::vector<requires_>& Requires) {
  for (const requires_& r : Requires) {
    if (r.real < r.need) return {false, r.need - r.real, r.type};
  }
  return {true, 0, {}};
}

void GameContral::UpLoadTXTaskNum(const std::string& key, std::function<void()> action,
                                  std::function<void()> onFailed) {
  ProgressUploads::Send(key, [key, action, onFailed](bool ok) {
    if (ok && action) action();
    if (!ok && onFailed) onFailed();
    logUpload(key, ok);
  });
}
