/*
 * Shows the game's pop-up dialogs (rewards, withdrawal hints, exit, network notice) and the
 * sliding prize banner. Each Show method checks whether there is something to say, gets a pooled
 * dialog from Take, fills its named parts and hooks up its buttons; Close hides the dialog and
 * gives it back to the pool. As objects are reused, a dialog's texts and visible parts have to be
 * set anew at each showing. Button handlers keep a NodeRef to the dialog rather than a pointer, so
 * a tap or timer that outlives it finds null, which Close accepts.
 */
#include "game/screens/PopUpPanel.h"

#include <algorithm>
#include <optional>
#include <random>

#include "game/core/GameRandom.h"

#include "engine/codec/FloatText.h"
#include "engine/core/Engine.h"
#include "engine/res/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Debug_ger.h"
#include "game/core/FillIn.h"
#include "game/core/MoneyLedger.h"
#include "game/core/MusicManager.h"
#include "game/core/PoolManger.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/DialogParts.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/startup/GameContral.h"

namespace {

using engine::floatText;

void clickSound() { MusicManager::This()->playClickBtnSound(); }

std::mt19937& rng() { return GameRandom::Engine(GameRandom::Stream::Banner); }

// A daily tier's state: on its red button while the tier can be taken, else a
// plain label on the row (no button shape that takes no tap).
void showTierState(engine::Node* content, const std::string& tier, const std::string& state, bool pressable) {
  // The parts are found by names built from the tier: "100" gives the button "100Btn" and the
  // label "100state". The label carries the text in both cases; only its colour and the button
  // behind it change.
  const std::string btn = tier + "Btn", label = tier + "state";
  dialog::setText(content, label, state);
  dialog::setInteractable(content, btn, pressable);
  dialog::show(content, btn, pressable);
  if (engine::Node* n = dialog::part(content, label))
    if (auto* t = n->getComponent<engine::ui::Text>())
      t->color = pressable ? engine::Color::white() : engine::Color::rgba(0x9A5A2EFF);
}

// An amount text of the configuration as yuan, or nothing when it is not a number.
std::optional<float> amountOf(const std::string& text) {
  try {
    std::size_t used = 0;
    const float v = std::stof(text, &used);
    // stof stops at the first character it can't read, so the whole text must have been used:
    // "50x" yields 50 with used at 2 of 3 and is rejected. Empty or out-of-range text throws and
    // ends in the same warning.
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  Debug_ger::LogWarning("PopUpPanel: the tier amount \"" + text + "\" is not a number");
  return std::nullopt;
}

}  // namespace

void PopUpPanel::awake() {
  // A layer of a later scene gives the kept layer that scene's banner.
  PopUpPanel* kept = Registered();
  if (kept && kept != this) {
    // The kept layer takes over the new scene's banner before this duplicate goes; a scene without
    // one leaves the kept reference alone.
    if (SpecialBanner) kept->SpecialBanner = SpecialBanner.get();
    SceneSingleton::awake();  // removes this duplicate
    return;
  }
  SceneSingleton::awake();
  // A layer the scene did not fill (one made on demand) takes the game's own art.
  const auto sprite = [](engine::SpritePtr& s, const char* path) {
    // Only an empty slot is loaded, so art set in the scene wins over these paths.
    if (!s) s = engine::Resources::loadSprite(path);
  };
  const auto prefab = [](engine::TemplatePtr& t, const char* path) {
    if (!t) t = engine::Resources::loadTemplate(path);
  };
  sprite(JXGG, "Sprite/UI/JXGG");
  sprite(MSTX, "Sprite/UI/MSTX");
  sprite(KSGGZQ, "Sprite/UI/KSGGZQ");
  prefab(RewardObj, "Prefabs/Reward");
  prefab(NewPlayerCanTxObj, "Prefabs/NewPlayerCanTx");
  prefab(VideoRewardObj, "Prefabs/VideoReward");
  prefab(EveryDayTXObj, "Prefabs/EveryDayTX");
  prefab(ExitObj, "Prefabs/Exit");
  prefab(VideoWXTSObj, "Prefabs/VideoWXTS");
  prefab(NewPalyerWXTSObj, "Prefabs/NewPalyerWXTS");
  prefab(NotNetObj, "Prefabs/NotNetObj");
}

// Gives a dialog of this kind ready to fill, either parked in the pool or newly made, or null when
// none can be made. Callers must check for null and must not expect a reused dialog to be blank.
engine::Node* PopUpPanel::Take(const char* key, const engine::TemplatePtr& prefab) {
  PoolManger* pool = PoolManger::This();
  // A dialog that is shown, or closed but not yet parked by the pool, is
  // never handed out again: two dialogs of one kind can be open at once, and
  // a dialog reopened right after its close stays open. Each comes back to
  // the queue when the pool parks it.
  std::erase_if(pool->pool[key], [this](const engine::NodeRef& ref) {
    // A closed dialog remains a child of this layer until the pool parks it, so being inactive is
    // not enough to make it free. References whose node is gone are not removed here.
    engine::Node* n = ref.get();
    return n && (n->activeSelf() || n->parent() == node());
  });
  engine::Node* d = pool->CreateObject(key, prefab, node(), CoordinateSys::Local);
  if (!d) return nullptr;
  d->setAsLastSibling();  // the newest dialog draws on top
  // The count tells one showing of a reused object from the next; the timed close in
  // ShowSpeicalLevelVideoWXTS depends on it.
  ++showings_[d];
  // The card and its buttons pop in over the dimmed screen.
  for (const auto& part : d->children()) {
    // A reused part may still have a scale tween from its last showing, which would fight the new
    // one. The parts are scaled, not the dialog itself.
    engine::Tweens::killTweensOf(part.get());
    part->localScale = {0.8f, 0.8f, 1};
    engine::Tween::scale(part.get(), engine::Vec3{1, 1, 1}, 0.25f).setEase(engine::Ease::OutBack);
  }
  return d;
}

// Accepts null, because handlers pass what their NodeRef still finds. The dialog disappears at
// once, while its return to the pool is the pool's work, so until then Take treats it as in use.
void PopUpPanel::Close(engine::Node* dialog) {
  if (!dialog || !dialog->activeSelf()) return;  // a second close of one showing does nothing
  dialog->setActive(false);
  PoolManger::This()->CollectObject(dialog, 0, "");
}

// Looks through the layer's children by node name, so it relies on a dialog being named after its
// pool key. The pool's queue would not do, as Take removes shown dialogs from it.
bool PopUpPanel::IsShown(const char* key) const {
  for (const auto& d : node()->children())
    if (d->activeSelf() && d->name() == key) return true;
  return false;
}

// ---- reward

void PopUpPanel::ShowReward(const std::string& num, const std::string& top, const std::string& down, bool isclose,
                            std::function<void()> BtnAction) {
  // Every announced amount is logged: the money dialogs leave a trace.
  Debug_ger::Log("PopUpPanel.ShowReward " + num + " | " + top + " | " + down);
  engine::Node* d = Take(kReward, RewardObj);
  if (!d) return;
  dialog::setTitle(d, "恭喜您");
  FillReward(d, num, top, down, isclose, std::move(BtnAction));
}

// Fills all of a reward dialog but its title, which ShowReward sets beforehand.
void PopUpPanel::FillReward(engine::Node* d, const std::string& num, const std::string& top, const std::string& down,
                            bool isclose, std::function<void()> BtnAction) {
  dialog::setText(d, "Bg/RewardTips/Top", top);
  dialog::setText(d, "Bg/RewardTips/Down", down);
  dialog::setText(d, "Bg/RewardTips/NumParent/Num", num);
  dialog::show(d, "TextBtn", true);
  dialog::setImage(d, "TextBtn/Image", JXGG);
  engine::NodeRef self(d);
  dialog::onClick(d, "TextBtn", [this, self, isclose, BtnAction = std::move(BtnAction)] {
    // The action runs while this dialog is still active, so a reward opened from it gets another
    // object instead of this one. With isclose false the dialog stays open and a further tap runs
    // the action again.
    if (BtnAction) BtnAction();
    clickSound();
    if (isclose) Close(self.get());
  });
  dialog::relayout(d, "Bg/RewardTips/NumParent");
}

// Hands out a reward dialog with no title, text or button set here; it may be null.
engine::Node* PopUpPanel::ReturnPopUp() { return Take(kReward, RewardObj); }

// ---- new player

void PopUpPanel::ShowNewPlayerCanTx() {
  Debug_ger::Log("PopUpPanel.ShowNewPlayerCanTx");
  if (DataPrefabs::HasKey(PrefKeys::ShowNewPlayerCanTx)) return;
  // The key is stored before the tiers are looked at, so the first call uses up the single showing
  // even when there is no tier to announce.
  DataPrefabs::SetBool(PrefKeys::ShowNewPlayerCanTx, true);
  const auto& tiers = UserData::TXConfigsInfos.conditionList;
  if (tiers.empty() || tiers.front().total_num < 1) {
    Debug_ger::Log("ShowNewPlayerCanTx: no first tier with withdrawals left");
    return;
  }
  MD::AddMd("fst_play4_show");
  engine::Node* d = Take(kNewPlayerCanTx, NewPlayerCanTxObj);
  if (!d) return;
  dialog::setTitle(d, "恭喜您");
  dialog::show(d, "Bg/NewPlayerTx", true);
  dialog::setText(d, "Bg/NewPlayerTx/NumParent/Num", floatText(UserData::userInfo.Money()));
  dialog::show(d, "TextBtn", true);
  dialog::setImage(d, "TextBtn/Image", MSTX);
  engine::NodeRef self(d);
  dialog::onClick(d, "TextBtn", [this, self] {
    MD::AddMd("fst_play4_click");
    clickSound();
    Close(self.get());
    if (DownBtnUi* bar = UiManager::This()->downBtnUi) bar->ShowMyInfoPanel();
  });
  dialog::relayout(d, "Bg/NewPlayerTx/NumParent");
}

// Tells a new player how much is still missing for the first tier, and shows nothing if that tier
// is absent, used up, without requirements or already met. A requirement other than "pass" or
// "video" also ends it, since there is no wording for it.
void PopUpPanel::ShowNewPalyerWXTS() {
  MD::AddMd("fst_play1_show");
  const auto& tiers = UserData::TXConfigsInfos.conditionList;
  if (tiers.empty()) return Debug_ger::Log("ShowNewPalyerWXTS: no withdrawal tier");
  const auto& first = tiers.front();
  if (first.total_num < 1) return Debug_ger::Log("ShowNewPalyerWXTS: the first tier is withdrawn already");
  if (first.Requires.empty()) return Debug_ger::Log("ShowNewPalyerWXTS: the first tier has no requirement");
  int remaining = 0;
  bool video = false;
  for (const auto& r : first.Requires) {
    if (r.type == "pass") {
      // For example, need 3 and real 1 leave 2, and the hint then asks for 2 more levels.
      remaining = r.need - r.real;
    } else if (r.type == "video") {
      remaining = r.need - r.real;
      video = true;
    } else {
      return Debug_ger::Log("ShowNewPalyerWXTS: requirement " + r.type + " has no hint");
    }
  }
  if (remaining < 1) return;
  engine::Node* d = Take(kNewPalyerWXTS, NewPalyerWXTSObj);
  if (!d) return;
  dialog::setTitle(d, "温馨提示");
  engine::Node* content = dialog::part(d, "Bg/NewPlayerWXTS");
  const std::string n = std::to_string(remaining);
  dialog::setText(content, "NumParent/1", video ? "看" : "过");
  dialog::setText(content, "NumParent/2", video ? "视频" : "关");
  dialog::setText(content, "MSG", FillIn(video ? "看<size>{0}</size>视频即可提现" : "过<color=#f1291d>{0}</color>关即可提现", {n}));
  dialog::setText(content, "NumParent/Num", n);
  dialog::show(d, "TextBtn", true);
  dialog::setImage(d, "TextBtn/Image", KSGGZQ);
  engine::NodeRef self(d);
  dialog::onClick(d, "TextBtn", [this, self] {
    MD::AddMd("fst_play1_click");
    clickSound();
    Close(self.get());
  });
  dialog::relayout(content, "NumParent");
}

// ---- back-flow video reward

void PopUpPanel::ShowVideoReward(int type, float amount) {
  // Types 1 and 2 are plain messages with a close button; any other type is the offer to claim the
  // amount. Each part's visibility is set on both paths because the pooled object may last have
  // shown the other form.
  engine::Node* d = Take(kVideoReward, VideoRewardObj);
  if (!d) return;
  dialog::setTitle(d, "视频奖励");
  dialog::show(d, "ReceiveBtn", false);
  dialog::show(d, "GiveUpBtn", false);
  dialog::show(d, "Bg/tip", false);
  dialog::show(d, "CloseBtn", true);
  const std::string a = floatText(amount);
  if (type == 2 || type == 1) {
    dialog::show(d, "Bg/ViodeReward", true);
    dialog::show(d, "Bg/NumParent", false);
    dialog::setText(d, "Bg/ViodeReward/Text",
                    type == 2 ? "今日视频次数达标\n明日可领取<color=#f1291d>今日奖励20%</color>"
                              : FillIn("获得现金奖励<color=#f1291d><size=54>{0}</size></color>元\n今天继续努力哦！", {a}));
  } else {
    MD::AddMd("self_back_analysis", "back_tomorrow_show");
    MD::AddMd("self_back_analysis", "back_reward", a);
    dialog::show(d, "Bg/NumParent", true);
    dialog::show(d, "ReceiveBtn", true);
    dialog::show(d, "GiveUpBtn", true);
    dialog::show(d, "Bg/tip", true);
    dialog::show(d, "Bg/ViodeReward", false);
    // The offer can be left only through its receive or give-up button.
    dialog::show(d, "CloseBtn", false);
    dialog::setText(d, "Bg/NumParent/Num", "+" + a);
    dialog::relayout(d, "Bg/NumParent");
    engine::NodeRef self(d);
    dialog::onClick(d, "ReceiveBtn", [this, self, amount] {
      MD::AddMd("self_pzl_enter_click_home", "type_id", "回流引导_隔天奖励");
      clickSound();
      // The reward and the emptied back-flow counts: one commit.
      MoneyLedger::Together([amount] {
        GameContral::This()->AddMoney(amount, LedgerKind::BackFlow);
        UserData::BackFlowVideoTimes = 0;
        UserData::BackFlowVideoHbNum = 0.0f;
      });
      // The offer is closed before the confirmation opens. Being still a child of this layer, it
      // is not picked again by Take, so the confirmation is not parked by the offer's pending
      // return to the pool. Type 1 has no receive button and thus can't pay again.
      Close(self.get());
      ShowVideoReward(1, amount);
    });
    // Giving up keeps the back-flow values: the claim comes again at the next day change.
    dialog::onClick(d, "GiveUpBtn", [this, self] {
      clickSound();
      Close(self.get());
    });
  }
  engine::NodeRef self(d);
  dialog::onClick(d, "CloseBtn", [this, self] {
    clickSound();
    Close(self.get());
  });
}

// ---- daily withdrawal

void PopUpPanel::FillEveryDayTier(engine::Node* d, engine::Node* content, int tier, int done,
                                  const char* claimedKey, const char* label) {
  // The tier number is at once the threshold, the name of the progress text and the stem of the
  // button's name: 40 done of tier 100 shows 40/100.
  const std::string t = std::to_string(tier);
  dialog::setText(content, t, "<color=#f1291d>" + std::to_string(done) + "</color>/" + t);
  if (done < tier) {
    showTierState(content, t, "未完成", false);
    return;
  }
  // The claimed flag is only read here. A claimed tier keeps its label but loses its button.
  const bool claimed = DataPrefabs::GetBool(claimedKey);
  showTierState(content, t, claimed ? "已领取" : "已完成", !claimed);
  engine::NodeRef self(d);
  // The tap pays nothing itself; it opens the wheel for this tier. The label is kept as a bare
  // pointer until then, so callers must pass text that lives on, such as a string literal.
  dialog::onClick(content, t + "Btn", [this, self, tier, label] {
    MD::AddMd("self_tixianperday_analysis", label);
    clickSound();
    if (TurnTablePanel* wheel = UiManager::This()->turnTablePanel) wheel->ShowTurnTablePanel(tier, "");
    Close(self.get());
  });
}

void PopUpPanel::ShowEveryDayTX2() {
  engine::Node* d = Take(kEveryDayTX, EveryDayTXObj);
  if (!d) return;
  dialog::setTitle(d, "每日提现");
  engine::Node* content = dialog::part(d, "Bg/EveryDayTx/Content");
  // Both tiers are measured against this one count: at 150 the 100 tier is complete and the 200
  // tier is not.
  const int n = UserData::EveryDayTXTaskNum;
  if (content) {
    FillEveryDayTier(d, content, 100, n, PrefKeys::EveryDayTX100, "tixian_perday_100");
    FillEveryDayTier(d, content, 200, n, PrefKeys::EveryDayTX200, "tixian_perday_200");
  }
  engine::NodeRef self(d);
  dialog::onClick(d, "CloseBtn", [this, self] {
    clickSound();
    Close(self.get());
  });
}

// ---- exit

void PopUpPanel::ShowExit() {
  if (engine::Node* shown = PoolManger::This()->GetObj(kExit); shown && shown->activeSelf()) return;
  engine::Node* d = Take(kExit, ExitObj);
  if (!d) return;
  dialog::setTitle(d, "退出");
  // Compared and subtracted in the fen the balance shows: no float noise.
  const int balance = Utils::FenOfHB(UserData::redTicket);
  // The target is the first tier in list order that reaches the balance, not the smallest one, so
  // the result depends on the configuration's order. With a balance of 3000 fen and tiers needing
  // 2000 and 5000, the second is taken. An equal tier counts too, and amounts that are not numbers
  // are passed over.
  std::optional<float> target;
  for (const auto& tier : UserData::TXConfigsInfos.conditionList)
    if (auto a = amountOf(tier.amount); a && Utils::FenToCover(*a) >= balance) {
      target = a;
      break;
    }
  // The local amounts are consulted only when no tier of the condition list reaches the balance.
  if (!target)
    for (const auto& local : UserData::TXConfigsInfos.LocalAmountLists)
      if (auto a = amountOf(local.amount); a && Utils::FenToCover(*a) >= balance) {
        target = a;
        break;
      }
  // Without a tier above the balance there is no amount to name: the line goes.
  dialog::show(d, "Bg/Exit/Text", target.has_value());
  if (target) {
    dialog::setText(d, "Bg/Exit/Text", FillIn("还差{0}元\n可提现<color=#f1291d>{1}</color>元",
                                             {Utils::FenText(Utils::FenShort(*target, UserData::redTicket)),
                                              floatText(*target)}));
  }
  dialog::setImage(d, "TextBtn/Image", JXGG);
  engine::NodeRef self(d);
  dialog::onClick(d, "TextBtn", [this, self] {
    clickSound();
    Close(self.get());
  });
  dialog::onClick(d, "ExitBtn", [] {
    clickSound();
    Debug_ger::Log("ShowExit: the player leaves the game");
    engine::Engine::requestQuit();
  });
}

// ---- notices

void PopUpPanel::ShowSpeicalLevelVideoWXTS(float time) {
  engine::Node* d = Take(kVideoWXTS, VideoWXTSObj);
  if (!d) return;
  dialog::setTitle(d, "温馨提示");
  dialog::show(d, "Bg/VideoWXTS/NumParent/Num", false);
  engine::NodeRef self(d);
  // The showing number is copied when the timer starts. If the dialog is closed and reused in the
  // meantime, say going from showing 4 to 5, the old timer finds a different number and leaves the
  // new one open.
  Timer::Schedule(node(), time, [this, self, showing = showings_[d]] {
    engine::Node* n = self.get();
    if (n && showings_[n] == showing) Close(n);
  });
}

void PopUpPanel::ShowNotNet(std::function<void()> action) {
  MD::AddMd("self_instable_enter");
  engine::Node* d = Take(kNotNet, NotNetObj);
  if (!d) return;
  engine::NodeRef self(d);
  dialog::onClick(d, "TextBtn", [this, self, action = std::move(action)] {
    MD::AddMd("self_instable_close");
    MD::AddMd("self_instable_retry");
    clickSound();
    Close(self.get());
    // The retry waits one second and runs on this layer's node, since the dialog has just been
    // deactivated. An empty action is replaced by one that does nothing, so the timer is never
    // given an empty function to call.
    Timer::StartSchedule(node(), 1.0f, action ? action : Timer::Task([] {}), kNotNetTaskKey, false);
  });
}

// ---- special banner

void PopUpPanel::ShowSpeicalBanner() {
  // The banner appears only when the count is exactly 3; at other counts its scheduled task is
  // stopped, while a slide already under way is left to finish.
  if (UserData::CurGamePassLevelTimes != 3) {
    Timer::StopSchedule(node(), kBannerTaskKey);
    return;
  }
  engine::Node* banner = SpecialBanner.get();
  if (!banner) return Debug_ger::LogWarning("ShowSpeicalBanner: this scene has no special banner");
  banner->setActive(true);
  // Both ends of the distribution are included, hence the minus one. The same index picks head and
  // name, so the two stay paired; if there are fewer names than heads, the name is left empty.
  const int i = std::uniform_int_distribution<int>(0, kBannerHeads - 1)(rng());
  dialog::setImage(banner, "head", engine::Resources::loadSprite("head/" + std::to_string(i)), false);
  dialog::setText(banner, "Name", i < int(ResourcesLoad::name.size()) ? ResourcesLoad::name[i] : std::string());
  static constexpr int kPrizes[] = {300, 500, 1000};
  // The bounds 0 and 2 are the first and last index of kPrizes and must change with its length.
  const int prize = kPrizes[std::uniform_int_distribution<int>(0, 2)(rng())];
  dialog::setText(banner, "Num", FillIn("获得<color=#FF0000>{0}</color>元", {std::to_string(prize)}));
  dialog::relayout(banner, "");
  // From the right edge across to the left, then gone; a new pass restarts it.
  bannerMove_.kill();
  // Only x is replaced, so the banner keeps its height and depth. It covers 160 units, from 80 to
  // -80, in 6 seconds at constant speed.
  engine::Vec3 p = banner->position();
  p.x = 80;
  banner->setPosition(p);
  // The banner belongs to the scene and may be gone before the slide ends, so the completion step
  // looks it up again.
  engine::NodeRef ref(banner);
  bannerMove_ = engine::Tween::moveX(banner, -80, 6).setEase(engine::Ease::Linear).onComplete([ref] {
    if (engine::Node* b = ref.get()) b->setActive(false);
  });
}
