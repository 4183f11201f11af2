/*
 * The game's entry points for showing and closing ads, passed on by name to ADManager. Full-screen
 * ads report back through route, which picks one of the caller's callbacks by result. With
 * isSkipVideo set, the forms that take callbacks run onPlayed at once and show no ad. The manager
 * may be null; then nothing is opened and no callback runs.
 */
#include "game/sdk/ad/AD.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"
#include "game/core/SavedTogether.h"
#include "game/core/UserData.h"
#include "game/screens/UiManager.h"
#include "game/sdk/ad/ADData.h"
#include "game/sdk/ad/ADManager.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskData.h"

namespace {
using Zt::ADManager;
using Zt::ADResult;

ADManager* manager() { return ADManager::Instance(); }

void run(const AD::Action& a) {
  if (a) a();
}

void logError(const std::string& line) { engine::log::error(line); }

// Routes a full-screen ad's outcome to the caller's three callbacks;
// `played` runs on success.
Zt::ADManager::ADCallback route(AD::Action played, AD::Action onFailed, AD::Action onNotLoaded) {
  // The callbacks are captured by value, so they stay valid if the result comes after the caller
  // has returned.
  return [played, onFailed, onNotLoaded](ADResult r, const Zt::ADParam*) {
    switch (r) {
      case ADResult::NotReady: run(onNotLoaded); break;
      case ADResult::Failed: run(onFailed); break;
      case ADResult::Success: run(played); break;
    }
  };
}
}  // namespace

// Counts one watched video for both video tasks and for the back-flow total, with the three
// changes made inside one SavedTogether call. The upload follows outside it, and only when
// reallyTx_video is set.
void AD::VideoBookkeeping() {
  SavedTogether([] {
    UiManager::This()->AddTaskDataTimes(TaskType::Video, 1);
    UiManager::This()->AddTaskDataTimes(TaskType::AllVideo, 1);
    UserData::BackFlowVideoTimes = UserData::BackFlowVideoTimes + 1;
  });
  if (UserData::reallyTx_video) GameContral::This()->UpLoadTXTaskNum("video", nullptr);
}

// Skipped and played videos take the same order: onPlayed first, then the bookkeeping. A failed or
// unloaded video is not counted.
void AD::OpenVideo(const std::string& adName, Action onPlayed, Action onFailed, Action onNotLoaded) {
  engine::log::info("=========> OpenVideo " + adName);
  if (isSkipVideo) {
    run(onPlayed);
    VideoBookkeeping();
    return;
  }
  auto* m = manager();
  if (!m) return;
  m->OpenAd(adName, route(
                        [onPlayed] {
                          run(onPlayed);
                          VideoBookkeeping();
                        },
                        onFailed, onNotLoaded));
}

// At LevelNum 0 no ad is shown and onPlayed runs immediately, so a caller waiting on it still goes
// on. Unlike OpenVideo, a success here counts towards no task.
void AD::OpenPlaque(const std::string& adName, Action onPlayed, Action onFailed, Action onNotLoaded) {
  if (UserData::LevelNum == 0) {
    run(onPlayed);
    logError("xxxxxxxxxxxxxxxx" + std::to_string(int(UserData::LevelNum)));
    return;
  }
  engine::log::info("=========> OpenPlaque " + adName);
  if (isSkipVideo) {
    run(onPlayed);
    return;
  }
  auto* m = manager();
  if (!m) return;
  m->OpenAd(adName, route(
                        [onPlayed] {
                          // run would cover an empty callback as well; the test here also keeps
                          // the log line from appearing without one.
                          if (!onPlayed) return;
                          logError("OpenPlaque PlaySuccessaction  ");
                          onPlayed();
                        },
                        onFailed, onNotLoaded));
}

void AD::OpenPlaque(const std::string& adName) {
  if (UserData::LevelNum == 0) {
    logError("xxxxxxxxxxxxxxxx" + std::to_string(int(UserData::LevelNum)));
    return;
  }
  if (adName.empty() || isSkipVideo) return;
  engine::log::info("=========> OpenPlaque " + adName);
  // One shared callback: the result does not matter, but giving one keeps
  // the game's audio paused while the interstitial plays.
  static const ADManager::ADCallback ignore = [](ADResult, const Zt::ADParam*) {};
  if (auto* m = manager()) m->OpenAd(adName, ignore);
}

void AD::ClosePlaque(const std::string& adName) {
  if (adName.empty()) return;
  engine::log::info("=========> ClosePlaque " + adName);
  if (auto* m = manager()) m->CloseAd(adName);
}

void AD::CloseAD(const std::string& adName) {
  if (adName.empty()) return;
  if (auto* m = manager()) m->CloseAd(adName);
}

bool AD::IsVideoReady(const std::string& adName) {
  engine::log::info("=========> IsVideoReady " + adName);
  // With isSkipVideo set the answer is true without asking the manager, which matches OpenVideo
  // succeeding at once. A null manager reads as not ready.
  bool ready = isSkipVideo || (manager() && manager()->IsAdReady(adName));
  engine::log::info("=========> AD " + adName + " isReady = " + (ready ? "True" : "False"));
  return ready;
}

void AD::OpenBanner() {
  // The flag makes repeated calls harmless until CloseBanner clears it.
  if (isSkipVideo || haveOpenedBanner) return;
  if (auto* m = manager()) m->OpenAd(ADData::Banner, nullptr);
  haveOpenedBanner = true;
}

void AD::CloseBanner() {
  haveOpenedBanner = false;
  if (auto* m = manager()) m->CloseAd(ADData::Banner);
}

// Places a square ad, centred horizontally and 20 above the bottom edge, with its side derived
// from rate and the screen shape. On 1080x1920 with rate 0.5, r is 0.78 + 0.5, limited to 1, so
// side is 1040, x is 20 and y is 860. On 1920x1080 with the same rate, side is 500, x is 710 and y
// is 560.
void AD::OpenLoadMsg(float rate) {
  if (isSkipVideo) return;
  engine::log::info("=========> AD OpenLoadMsg");
  auto [sw, sh] = ADManager::ScreenSize();
  float base = float(sw);
  float ratio = float(sh) / float(sw);
  // On a wide screen the height is the shorter edge, so it becomes the base and the square still
  // fits.
  if (ratio < 1) base = float(int(std::lround(float(sh))));
  float r = rate;
  // Tall screens have spare height, so the share grows by the excess of the ratio over 1. The sum
  // can pass 1, which is why it is clamped below.
  if (rate < 1 && ratio > 1) r = ratio - 1 + rate;
  int side = int(std::floor(std::clamp(r, 0.f, 1.f) * base - 40));
  int x = (sw - side) / 2;
  int y = sh - side - 20;
  if (auto* m = manager()) m->OpenYsAd(ADData::load_msg, float(side), float(side), float(x), float(y), float(sw), float(sh));
}

void AD::OpenMSGRect(engine::Node* rect) {
  if (isSkipVideo) return;
  if (auto* m = manager()) m->OpenYsAd(rect, ADData::load_msg);
}

void AD::CloseMSG() { CloseAD(ADData::load_msg); }

void AD::PlayMsgVideo(const std::string& name, int width, int height, int x, int y) {
  if (isSkipVideo) return;
  auto* m = manager();
  if (!m) return;
  logError("SCREEENh:" + std::to_string(ADManager::ScreenSize().second));
  logError("H:" + std::to_string(y));
  // The ad is opened only if it is ready now; otherwise the call just logs, and nothing is retried
  // later.
  if (m->IsAdReady(name)) {
    logError(name + "广告已就绪");
    m->OpenYsAd(name, width, height, x, y);
  } else {
    logError(name + "广告未就绪");
  }
}

void AD::OpenHutui(engine::Node* rect) {
  // Measured against the topmost UI element above it.
  engine::Node* frame = rect;
  while (frame && frame->parent() && engine::ui::UiRect::of(frame->parent())) frame = frame->parent();
  // If rect has no UI parent, the loop leaves frame at rect itself and it is measured against
  // itself.
  Zt::NativeAdRect r = ADManager::MeasureIn(rect, frame);
  OpenHutui(r.x, r.y, r.width, r.height, r.winWidth, r.winHeight);
}

void AD::OpenHutui(float x, float y, engine::Vec2 size, engine::Vec2 winSize) {
  OpenHutui(x, y, size.x, size.y, winSize.x, winSize.y);
}

// The other OpenHutui forms end here. Position and size are passed along with the window size they
// were measured in, so both must use the same units. isSkipVideo is not consulted, so this ad
// opens even when videos are skipped.
void AD::OpenHutui(float x, float y, float width, float height, float winWidth, float winHeight) {
  engine::log::info("=========> AD OpenHutui");
  if (auto* m = manager()) m->OpenYsAd(ADData::Hutui, width, height, x, y, winWidth, winHeight);
}

void AD::CloseHutui() {
  engine::log::info("=========> AD CloseHutui");
  CloseAD(ADData::Hutui);
}

void AD::ShowHutui() { engine::log::info("=========> ShowHutui"); }
void AD::HideHutui(bool) { engine::log::info("=========> HideHutui"); }
void AD::RestoreHutui() { engine::log::info("=========> RestoreHutui"); }
