#pragma once
// The pop-up layer of the game screen. Its own object is the parent of every
// modal dialog: each dialog is taken from the object pool under its key when
// it opens, filled and wired, and handed back when it closes. The screen
// manager's "nothing covers the screen" tests look at this layer's children,
// so a shown dialog blocks board input, idle ads and back-flow notices.
// It also drives the scrolling special banner (not pooled, not on the layer).
//
// The layer lives from the loading screen on and survives the scene change;
// a layer placed in a later scene hands its scene references (the banner)
// to the kept one and removes itself.
#include <functional>
#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/res/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneSingleton.h"

class PopUpPanel : public SceneSingleton<PopUpPanel> {
 public:
  // Pool keys, one per dialog kind.
  static constexpr const char* kReward = "Reward";
  static constexpr const char* kNewPlayerCanTx = "NewPlayerCanTx";
  static constexpr const char* kVideoReward = "VideoReward";
  static constexpr const char* kEveryDayTX = "EveryDayTX";
  static constexpr const char* kExit = "Exit";
  static constexpr const char* kVideoWXTS = "VideoWXTS";
  static constexpr const char* kNewPalyerWXTS = "NewPalyerWXTS";
  static constexpr const char* kNotNet = "NotNetObj";
  static constexpr const char* kBannerTaskKey = "ShowSpeicalBanner";
  static constexpr const char* kNotNetTaskKey = "ShowNotNet";
  static constexpr int kBannerHeads = 90;

  // Button-label images of the main buttons ("TextBtn/Image").
  engine::SpritePtr JXGG, MSTX, KSGGZQ;
  engine::NodeRef SpecialBanner;
  engine::TemplatePtr RewardObj, NewPlayerCanTxObj, VideoRewardObj, EveryDayTXObj, ExitObj, VideoWXTSObj,
      NewPalyerWXTSObj, NotNetObj;

  void awake() override;

  // The one dialog that announces money; BtnAction runs before the click
  // sound and, when isclose, the close.
  void ShowReward(const std::string& num, const std::string& top, const std::string& down, bool isclose,
                  std::function<void()> BtnAction);
  // Once per install, when the first tier still has withdrawals left.
  void ShowNewPlayerCanTx();
  // 2: today's videos reached; 1: the claim confirmed; other (3): the claim.
  void ShowVideoReward(int type, float amount);
  void ShowEveryDayTX2();
  // Not stacked on a shown exit dialog.
  void ShowExit();
  // The special-level notice, closed after time seconds.
  void ShowSpeicalLevelVideoWXTS(float time);
  // How far the first withdrawal is, for a new player.
  void ShowNewPalyerWXTS();
  // The no-network dialog; its button runs action 1 s after closing.
  void ShowNotNet(std::function<void()> action);
  // A "Reward" instance on the layer, unfilled: the caller titles it and
  // fills it with FillReward.
  engine::Node* ReturnPopUp();
  // Steps 2 to 5 of the reward dialog on an instance of ReturnPopUp.
  void FillReward(engine::Node* d, const std::string& num, const std::string& top, const std::string& down,
                  bool isclose, std::function<void()> BtnAction);
  // One pass of the special banner (stops its repetition outside the special level).
  void ShowSpeicalBanner();

  // Hands a dialog back to the pool.
  void Close(engine::Node* dialog);
  // A dialog of key shows on the layer.
  bool IsShown(const char* key) const;
  // A dialog instance of key on the layer, at local zero.
  engine::Node* Take(const char* key, const engine::TemplatePtr& prefab);

 private:
  void FillEveryDayTier(engine::Node* d, engine::Node* content, int tier, int done, const char* claimedKey,
                        const char* label);
  engine::Tween bannerMove_;
  // Showings per dialog instance, so a delayed close only closes the showing that asked for it.
  std::map<const engine::Node*, unsigned> showings_;
};
