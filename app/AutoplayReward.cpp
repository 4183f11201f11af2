#include "app/AutoplayReward.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "game/core/UserData.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/UiManager.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace {

// Seconds of game time a reward may take before autoplay gives up.
constexpr double kRewardLimit = 60;
constexpr double kStep = IdleTime::kStep;
constexpr double kRealTimeAfter = 10;

bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }

}  // namespace

// Jumping, the press and the release go in the frame of the release: the
// widgets take the press and then the release, and the click comes when it
// does frame by frame.
void tap(engine::Node* n) {
  const auto r = engine::ui::screenRect(*n);
  const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
  engine::Input::injectPointer(engine::Input::PointerEvent::Down, p);
  if (!IdleTime::jumping()) IdleTime::inputFrame();
  engine::Input::injectPointer(engine::Input::PointerEvent::Up, p);
  IdleTime::inputFrame(IdleTime::jumping() ? 2 : 1);
}

namespace {

void shoot(const std::string& prefix, const char* what) {
  if (prefix.empty()) return;
  const std::string file = prefix + what + ".png";
  engine::Renderer::saveScreenshot(file);
  std::printf("screenshot: %s\n", file.c_str());
}

}  // namespace

namespace {
bool givingUp = false;
}

void setGivingUp(bool up) { givingUp = up; }

bool dismissDialog() {
  PopUpPanel* layer = PopUpPanel::Registered();
  if (!layer) return false;
  static const std::vector<const char*> taking{"TextBtn", "ReceiveBtn", "CloseBtn"};
  static const std::vector<const char*> declining{"GiveUpBtn", "TextBtn", "ReceiveBtn", "CloseBtn"};
  for (const auto& d : layer->node()->children()) {
    if (!d->activeSelf()) continue;
    for (const char* name : givingUp ? declining : taking) {
      engine::Node* b = d->find(name);
      auto* button = b ? b->getComponent<engine::ui::Button>() : nullptr;
      if (!button || !b->activeInHierarchy() || !button->isInteractable()) continue;
      tap(b);
      return true;
    }
  }
  return false;
}

bool backToGamePage() {
  UiManager* ui = UiManager::This();
  if (!ui->downBtnUi || !ui->gamePanel || shown(ui->gamePanel->node())) return false;
  engine::Node* tab = ui->downBtnUi->GameBtn;
  if (!tab || !shown(tab)) return false;
  tap(tab);
  return true;
}

bool AutoplayReward::adOnScreen() const {
  if (!sdk_) return false;
  for (const auto& ad : sdk_->shownAds())
    if (ad.kind == sandbox::ShownAd::FullScreen) return true;
  return false;
}

void AutoplayReward::chooseAdOutcome() {
  if (!sdk_) return;
  // Most videos play; some fail or are not ready, as on a phone.
  const int d = std::uniform_int_distribution<int>(0, 99)(rng_);
  sdk_->setDefaultAd({d >= habits_.adNotReadyPercent, d >= habits_.adNotReadyPercent + habits_.adFailedPercent});
}

RewardTaken AutoplayReward::take(int level, const std::string& shotPrefix) {
  return takeUntil([level] { return UserData::LevelNum != level; }, shotPrefix);
}

RewardTaken AutoplayReward::takeUntil(const std::function<bool()>& paid, const std::string& shotPrefix) {
  RewardTaken out;
  const int before = UserData::redTicket;
  bool choseThisOpening = false, multiplied = false, videoPressed = false, shotPanel = false;
  for (double t = 0; t < kRewardLimit && !engine::Engine::quitRequested();) {
    if (paid()) {
      out.settled = true;
      if (!shotPrefix.empty() && out.how != "plain") {
        IdleTime::pass(0.55);  // the red packets fly to the balance
        shoot(shotPrefix, "-flight");
      }
      break;
    }
    HbPanel* panel = UiManager::This()->hbPanel;
    if (adOnScreen()) {
      // A full-screen ad covers everything until it closes.
    } else if (dismissDialog()) {
      // The reward dialog's button pays; other dialogs are answered too.
      t += 2 * kStep;
      continue;
    } else if (panel && shown(panel->node()) && !panel->busy()) {
      if (videoPressed) {
        ++out.failedVideos;  // the panel is open again after its video
        videoPressed = false;
      }
      if (!shotPanel && !shotPrefix.empty()) {
        shotPanel = true;
        IdleTime::pass(0.6);  // the packet has popped open
        shoot(shotPrefix, "-reward");
      }
      if (!choseThisOpening) {
        choseThisOpening = true;
        // The even choice keeps its one-bit draw: a seed plays as it always did.
        multiplied = habits_.multipliedPercent == 50
                         ? std::uniform_int_distribution<int>(0, 1)(rng_) == 1
                         : std::uniform_int_distribution<int>(0, 99)(rng_) < habits_.multipliedPercent;
      }
      engine::ui::Button* press = multiplied ? panel->MoreReceiveBtn : panel->ReceiveBtn;
      if (press && shown(press->node()) && press->isInteractable()) {
        chooseAdOutcome();
        const bool forced = !multiplied && panel->isPassLevel() && UserData::CurGamePassLevelTimes == 3;
        if (forced && !habits_.forcedVideo) {
          out.how = "video refused";
          break;
        }
        out.how = multiplied ? "multiplied" : forced ? "forced video" : "plain";
        tap(press->node());
        t += 2 * kStep;
        videoPressed = panel->busy();
        // A failed video leaves the panel open: the next press is chosen anew.
        choseThisOpening = false;
        continue;
      }
    }
    t += IdleTime::untilDue();
    // An answer that comes in real time (the cash server's) is given some.
    if (t > kRealTimeAfter) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (out.how == "video refused") return out;
  // A quit (SIGTERM) that lands in the frame that paid ends the loop before
  // it looks: the level is paid all the same.
  if (!out.settled && paid()) out.settled = true;
  if (out.settled && out.how.empty()) out.how = "new player";  // paid without the red packet
  out.tickets = UserData::redTicket - before;
  waitForAds();
  return out;
}

void AutoplayReward::waitForAds(double within) {
  // The player waits for an interstitial to close before playing on.
  for (double t = 0; !adOnScreen() && t < within;) t += IdleTime::untilDue();
  for (double t = 0; adOnScreen() && t < kRewardLimit;) t += IdleTime::untilDue();
}
