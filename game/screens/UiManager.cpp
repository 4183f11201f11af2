#include "game/screens/UiManager.h"

#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/cash/BalanceReport.h"
#include "game/cash/PendingWithdrawal.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/PrefKeys.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/sdk/MD.h"
#include "game/sdk/ad/AD.h"
#include "game/sdk/pay/PayManager.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskPanel.h"

void UiManager::awake() {
  SceneSingleton::awake();
  engine::Engine::setTargetFrameRate(60);
}

void UiManager::onEnable() {
  LevelManager* lm = LevelManager::Instance();
  victoryHandler_ = lm->add_onActionVictory([this] { Victory(); });
  newLevelHandler_ = lm->add_onActionNewLevel([this] { onActionNewLevel(); });
  InitGame();
  HbNumReport();
}

void UiManager::onDisable() {
  LevelManager* lm = LevelManager::Instance();
  lm->remove_onActionVictory(victoryHandler_);
  lm->remove_onActionNewLevel(newLevelHandler_);
  HbNumReport(true);
}

void UiManager::start() {
  MD::AddMd("pzl_wx_start");
  MD::AddMd("fst_play2_show");
  UserData::Task_ConPass = 0;  // the consecutive-pass task restarts with every run
  // The task list is made now, so the bottom bar's red dots tell of a task
  // to claim from the start, before the task page is ever opened.
  if (taskPanel) taskPanel->UpdateItem();
  TimeHbTimes = {3, 5, 10, 20, 30, 60, 90, 120, 150, 180};
  if (DataPrefabs::HasKey(PrefKeys::ConditionTxTime)) {
    // A countdown of an earlier run goes on from its stored deadline.
    const std::string text = DataPrefabs::GetString(PrefKeys::ConditionTxTime);
    if (auto deadline = engine::DateTime::parse(text)) {
      UpdateConditionTxTime(*deadline);
      if (DataPrefabs::HasKey(PrefKeys::ConditionTxTime)) StartConditionCountdown(*deadline);
    } else {
      Debug_ger::LogWarning("UiManager: the stored condition deadline \"" + text + "\" is not a date; it goes");
      DataPrefabs::DeleteKey(PrefKeys::ConditionTxTime);
    }
  }
  InitEveryDayTXTask();
  PopUpPanel::This()->ShowNewPalyerWXTS();
  GameContral::This()->AddMoney(0);
  InitBackFlow();
  curtime = engine::Time::uptime();
  if (gamePanel && gamePanel->SpeicalName) GameContral::This()->FitScreen(gamePanel->SpeicalName);
  if (engine::Node* banner = PopUpPanel::This()->SpecialBanner.get()) GameContral::This()->FitScreen(banner);
  // A withdrawal of an earlier run still waiting for the server's word.
  PendingWithdrawal::Confirm();
}

void UiManager::update() {
  const float now = engine::Time::uptime();
  if (engine::Input::pointerDown() || engine::Input::pointerHeld() || engine::Input::pointerUp()) {
    curtime = now;
    if (taskPanel && taskPanel->Hand && taskPanel->Hand->activeSelf()) taskPanel->Hand->setActive(false);
  }
  if (now - curtime >= kIdleSeconds) {
    curtime = now;
    if (shown(taskPanel) && taskPanel->Hand && !taskPanel->Hand->activeSelf() && IsOnlyShowTaskPanel())
      taskPanel->Hand->setActive(true);
    if (!shown(taskPanel) && !shown(myInfoPanel) && IsOnlyShowPanel() && !isShowPlaque) {
      isShowPlaque = true;
      engine::NodeRef self(node());
      auto closed = [this, self] {
        if (!self) return;
        isShowPlaque = false;
        curtime = engine::Time::uptime();
      };
      AD::OpenPlaque("game_pause", closed, closed, closed);
    }
  }
  // A run that jumps over idle time lands a frame on the next look (a
  // millisecond after it: the times compared are floats).
  engine::Due::note(engine::Time::timePrecise() + (curtime + kIdleSeconds - now) + 1e-3);
  if (engine::Input::keyDown("Escape")) {
    Zt::PayManager* pay = Zt::PayManager::Instance();
    if (pay->IsSupportExit()) pay->OpenExitGame();
    else PopUpPanel::This()->ShowExit();
  }
  if (engine::Input::keyDown("P")) ShowSpeicalBanner();
  if (engine::Input::keyDown("Space") && myInfoPanel) myInfoPanel->wxLogin();
  if (engine::Input::keyDown("Q")) PopUpPanel::This()->ShowSpeicalBanner();
}

// ---- level flow

void UiManager::Victory() {
  Timer::Schedule(node(), 0.1f, [this] { onBlackImage(); });
}

void UiManager::onBlackImage() {
  const int level = UserData::LevelNum;  // the level just won: settlement advances it later
  if (LevelName) {
    const auto& names = ResourcesLoad::LevelName;
    LevelName->setText(level >= 0 && level < int(names.size()) ? names[level] : std::string());
    if (engine::Node* plate = LevelName->node()->parent()) plate->setActive(true);
  }
  if (BlackImage) BlackImage->setActive(true);
}

void UiManager::onActionNewLevel() { InitGame(); }

void UiManager::InitGame() {
  if (BlackImage) BlackImage->setActive(false);
  if (LevelName)
    if (engine::Node* plate = LevelName->node()->parent()) plate->setActive(false);
}

void UiManager::PassLevel() {
  Timer::Schedule(node(), 1.7f, [] { GameContral::This()->PassLevel(); });
}

// ---- hand guide

void UiManager::ShowHand(engine::Node* start, engine::Node* end) {
  if (!GuideHand || !start || !end) return Debug_ger::LogWarning("UiManager.ShowHand: no hand or no end points");
  if (GuideMSG) GuideMSG->setActive(true);
  GuideHand->setActive(true);
  const auto place = [](engine::Node* hand, engine::Vec3 at) {
    return engine::Vec3{at.x, at.y, hand->position().z};  // the hand stays in its canvas plane
  };
  GuideHand->setPosition(place(GuideHand, start->position()));
  // The bar lays its slots out in this same frame: the loop starts from
  // where the first piece then waits.
  engine::NodeRef hand(GuideHand), from(start), to(end);
  Timer::Schedule(node(), 0.0f, [this, hand, from, to, place] {
    engine::Node* h = hand.get();
    if (!h || !from || !to || !h->activeSelf()) return;
    h->setPosition(place(h, from->position()));
    const engine::Vec3 target = place(h, to->position());
    handMove_.kill();
    handMove_ = engine::Sequence::create()
                    .append(engine::Tween::move(h, target, 0.8f))
                    .insert(0.8f, engine::Tween::move(h, target, 0.5f))
                    .setLoops(-1, engine::LoopType::Restart);
  });
}

void UiManager::CloseGuide() {
  if (GuideMSG && GuideMSG->activeSelf()) GuideMSG->setActive(false);
  if (GuideHand && GuideHand->activeSelf()) {
    GuideHand->setActive(false);
    handMove_.kill();
  }
}

// ---- screen tests

bool UiManager::shown(const engine::Component* panel) { return panel && panel->node()->activeInHierarchy(); }

engine::Node* UiManager::popUpLayer() const { return PopUpPanel::This()->node(); }

bool UiManager::IsOnlyShowTaskPanel() {
  engine::Node* layer = popUpLayer();
  if (!layer || layer->childCount() == 0) return false;
  for (const auto& child : layer->children())
    if (child->activeSelf()) return false;
  return true;
}

bool UiManager::IsOnlyShowPanel() {
  if (shown(hbPanel) || shown(turnTablePanel)) return false;
  return IsOnlyShowTaskPanel();
}

bool UiManager::IsOnlyShowGamePanel() { return IsOnlyShowPanel() && !shown(myInfoPanel) && !shown(taskPanel); }

bool UiManager::IsCanShowBackFlowVideoPanel() {
  if (shown(taskPanel) || shown(myInfoPanel)) return false;
  return IsOnlyShowTaskPanel();
}

// ---- balance report

// Sent without waiting: the game screen's frames never stop for the server,
// and the reply (which nothing uses) ends in a log line between frames.
void UiManager::HbNumReport(bool atEnd) { atEnd ? BalanceReport::SendAtEnd() : BalanceReport::Send(); }
