#pragma once
// The game's ad facade: every screen opens ads here. The three outcomes of an
// ad (played, failed, not loaded) map onto three plain callbacks; a developer
// switch skips every ad (it then counts as played); interstitials never show
// on the very first level; a rewarded video that played moves the task,
// back-flow and progress-upload counters.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/sdk/ADParam.h"

namespace engine {
class Node;
}

class AD {
 public:
  using Action = std::function<void()>;

  static inline bool isSkipVideo = false;
  static inline int ecpm = 0;

  static void OpenVideo(const std::string& adName, Action onPlayed, Action onFailed, Action onNotLoaded);
  static void OpenPlaque(const std::string& adName, Action onPlayed, Action onFailed, Action onNotLoaded);
  static void OpenPlaque(const std::string& adName);
  static void ClosePlaque(const std::string& adName);
  static void CloseAD(const std::string& adName);
  static bool IsVideoReady(const std::string& adName);

  static void OpenBanner();
  static void CloseBanner();
  static bool isBannerShowing() { return haveOpenedBanner; }

  static bool SkipAD() { return isSkipVideo; }
  static void SetSkipVideo() { isSkipVideo = !isSkipVideo; }

  // Native ad box "load_msg": a square at the bottom centre, rate of the
  // screen's shorter side.
  static void OpenLoadMsg(float rate);
  static void OpenMSGRect(engine::Node* rect);
  static void CloseMSG();
  static void PlayMsgVideo(const std::string& name, int width, int height, int x, int y);

  static void OpenHutui(engine::Node* rect);
  static void OpenHutui(float x, float y, engine::Vec2 size, engine::Vec2 winSize);
  static void OpenHutui(float x, float y, float width, float height, float winWidth, float winHeight);
  static void CloseHutui();
  static void ShowHutui();
  static void HideHutui(bool willRestore);
  static void RestoreHutui();

  // The switches back to their start values (GameRun).
  static void ResetRunFields() {
    isSkipVideo = false;
    ecpm = 0;
    haveOpenedBanner = false;
  }

  static void OpenMSG() {}
  static void OpenBottomMSG() {}
  static void ADCall(Zt::ADResult result, const Zt::ADParam* param) {}

 private:
  static void VideoBookkeeping();
  static inline bool haveOpenedBanner = false;
};
