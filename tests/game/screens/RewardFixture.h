#pragma once
// The game scene with its reward screens (top bar, game page, bottom bar,
// red-packet panel) on the harness, the game's draws seeded, and the lookups the screen
// tests share: the panels, the desktop SDK's ad calls, the recorded events.
#include <algorithm>
#include <string>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"
#include "game/cash/NetServe.h"
#include "game/core/GameRandom.h"
#include "game/core/UserData.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MdRecorder.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/GameHarness.h"

namespace testsupport {

class RewardFixture : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    GameRandom::Seed(12);
    beforeScene();
    ASSERT_TRUE(loadScene(1));
    ASSERT_NE(hb(), nullptr);
    ASSERT_NE(top(), nullptr);
  }

  // What a test prepares before the game scene loads (the store's state as
  // the loading screen leaves it).
  virtual void beforeScene() {}

  // A guest account on the desktop SDK's cash server, with the level's
  // "pass" unit uploaded before each level's money.
  void logInCountingLevels() {
    bool in = false;
    NetServe::This()->Login([&](bool ok) { in = ok; });
    advance(0.5);
    ASSERT_TRUE(in);
    UserData::reallyTx_pass = true;
  }

  UiManager* ui() { return UiManager::This(); }
  HbPanel* hb() { return ui()->hbPanel; }
  TopUi* top() { return ui()->topUi; }
  DownBtnUi* bar() { return ui()->downBtnUi; }
  GamePanel* page() { return ui()->gamePanel; }

  static bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }
  static bool shown(const engine::Component* c) { return c && c->node()->activeInHierarchy(); }
  static std::string textOf(const engine::ui::Text* t) { return t ? t->text() : std::string(); }

  // A finger's tap on the middle of a node.
  void tap(engine::Node* n) {
    const auto r = engine::ui::screenRect(*n);
    engine::Input::injectPointer(engine::Input::PointerEvent::Down, r.centre());
    frame();
    engine::Input::injectPointer(engine::Input::PointerEvent::Up, r.centre());
    frame();
  }

  // Presses the button of the reward dialog on the pop-up layer, as the
  // player takes the money; answers the amount it announced ("" when none).
  std::string takeReward() {
    for (const auto& d : PopUpPanel::This()->node()->children()) {
      if (!d->activeSelf() || d->name() != PopUpPanel::kReward) continue;
      const std::string num = textOf(d->find("Bg/RewardTips/NumParent/Num")->getComponent<engine::ui::Text>());
      d->find("TextBtn")->getComponent<engine::ui::Button>()->click();
      return num;
    }
    return {};
  }

  // How many ads of a position the game opened through the SDK.
  int adsOpened(const std::string& position) {
    return int(std::count_if(sdk().calls().begin(), sdk().calls().end(), [&](const sandbox::SdkCall& c) {
      return c.method == "openAd" && !c.args.empty() && c.args[0].asString() == position;
    }));
  }
  // Recorded events with this id (and, when given, this attribute value).
  int events(const std::string& id, const std::string& key = {}, const std::string& value = {}) {
    int n = 0;
    for (const MdEvent& e : MdRecorder::events()) {
      if (e.eventId != id) continue;
      if (key.empty()) {
        ++n;
        continue;
      }
      if (e.kind == MdEvent::Kind::Label && e.label == key && value.empty()) ++n;
      for (const auto& [k, v] : e.attributes)
        if (k == key && (value.empty() || v == value)) ++n;
    }
    return n;
  }
};

}  // namespace testsupport
