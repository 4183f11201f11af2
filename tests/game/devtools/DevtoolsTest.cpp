#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/TestPanel.h"
#include "game/devtools/show_fps.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"
#include "game/sdk/xyx/PushItem.h"
#include "game/startup/GameComponents.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

class DevtoolsTest : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    DevTools::SetPresent(true);
    DebugManager::ResetRunState();
    engine::Input::reset();
    RegisterGameComponents();
  }
  void TearDown() override {
    GameHarness::TearDown();
    DevTools::SetPresent(std::nullopt);
    DebugManager::ResetRunState();
    engine::Engine::setTargetFrameRate(60);
  }
  // A tap at a point of the overlay (GUI pixels), as the player's finger.
  void tapGui(float x, float y) {
    const float k = engine::Camera::kCanvasWidth / engine::debugui::screenWidth();
    engine::Input::injectPointer(engine::Input::PointerEvent::Down, {x * k, y * k});
    frame();
    engine::Input::injectPointer(engine::Input::PointerEvent::Up, {x * k, y * k});
    frame();
    frame();  // the overlay takes presses a frame late
  }
  DebugManager* placeDebugManager() {
    auto* dm = engine::Node::create("DebugManager")->addComponent<DebugManager>();
    frame();
    return dm;
  }
  engine::Node* placeTestPanel() {
    auto* canvas = engine::Node::create("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    engine::Node* n = engine::Resources::instantiate("Prefabs/Devtools/TestPanel", canvas);
    frame();
    return n;
  }
};

}  // namespace

TEST_F(DevtoolsTest, SwitchShowsThenHidesAndAThirdCallShowsAgainStartingWithItsCount) {
  DebugManager::Log("old line");
  DebugManager::Switch();
  EXPECT_TRUE(DebugManager::DebugInfo);
  EXPECT_EQ(DebugManager::errorInfoList, std::vector<std::string>{"1"});
  DebugManager::Log("a");
  DebugManager::Switch();
  EXPECT_FALSE(DebugManager::DebugInfo);
  EXPECT_EQ(DebugManager::errorInfoList.size(), 2u) << "hiding keeps the lines";
  DebugManager::Switch();
  EXPECT_TRUE(DebugManager::DebugInfo);
  EXPECT_EQ(DebugManager::DebugCount, 2);
  EXPECT_EQ(DebugManager::errorInfoList, std::vector<std::string>{"2"});
}

TEST_F(DevtoolsTest, TheListKeepsOnlyTheNewestLines) {
  for (size_t i = 0; i < DebugManager::MaxLines + 5; ++i) DebugManager::Log(std::to_string(i));
  EXPECT_EQ(DebugManager::errorInfoList.size(), DebugManager::MaxLines);
  EXPECT_EQ(DebugManager::errorInfoList.front(), "5");
}

TEST_F(DevtoolsTest, TappingShowErrorOpensTheWindowAboveTheGameAndDrawsItsLines) {
  DebugManager* dm = placeDebugManager();
  ASSERT_TRUE(engine::debugui::active());
  ASSERT_GT(dm->showErrorButton.width, 0);
  DebugManager::Log("加载完成 level 3");
  tapGui(dm->showErrorButton.x + dm->showErrorButton.width / 2, dm->showErrorButton.y + dm->showErrorButton.height / 2);
  EXPECT_TRUE(DebugManager::DebugInfo);
  EXPECT_EQ(dm->errorInfoWindowRect.x, 80);
  EXPECT_EQ(dm->errorInfoWindowRect.width, 800);

  engine::DrawList list;
  engine::Renderer::collect(list);
  size_t overlay = 0;
  int topLayer = 0;
  for (auto& c : list.commands()) topLayer = std::max(topLayer, c.key.layer);
  for (auto& c : list.commands()) overlay += c.key.layer == topLayer;
  EXPECT_GT(topLayer, 1000);
  EXPECT_GT(overlay, 0u);

  // A press on the window is the overlay's; the game's button under it sees
  // only presses elsewhere.
  auto* canvas = engine::Node::create("Canvas");
  canvas->addComponent<engine::ui::Canvas>();
  auto* under = engine::Node::create("Under", canvas);
  under->addComponent<engine::ui::UiRect>()->stretchToParent();
  under->addComponent<engine::ui::Image>();
  int clicks = 0;
  under->addComponent<engine::ui::Button>()->onClick.addListener([&] { ++clicks; });
  frame();
  auto tapCanvas = [&](engine::Vec2 p) {
    engine::Input::injectPointer(engine::Input::PointerEvent::Down, p);
    frame();
    engine::Input::injectPointer(engine::Input::PointerEvent::Up, p);
    frame();
  };
  tapCanvas({400, 400});
  EXPECT_EQ(clicks, 0);
  tapCanvas({720, 1300});
  EXPECT_EQ(clicks, 1);

  dm->errorInfoWindowRect.x = 200;  // moved from code: the window follows
  frame();
  EXPECT_EQ(dm->errorInfoWindowRect.x, 200);

  engine::Node::destroy(dm->node());
  frame();
  EXPECT_FALSE(engine::debugui::active()) << "the overlay stops with its last drawer";
}

TEST_F(DevtoolsTest, WithoutTheToolsNothingIsDrawnAndTheTestPanelHides) {
  DevTools::SetPresent(false);
  placeDebugManager();
  EXPECT_FALSE(engine::debugui::active());
  engine::Node* panel = placeTestPanel();
  EXPECT_FALSE(panel->find("TestBtn")->activeSelf());
}

TEST_F(DevtoolsTest, DebugGerLinesReachTheWindowOnlyUnderTheSetting) {
  Debug_ger::Log("first");
  EXPECT_TRUE(DebugManager::errorInfoList.empty());
  auto config = engine::Config::parse(R"({"devtools":{"screenLog":true}})", "test");
  const engine::Config* before = engine::Config::current();
  engine::Config::setCurrent(&config);
  Debug_ger::Log("second");
  Debug_ger::LogError("third");
  engine::Config::setCurrent(before);
  EXPECT_EQ(DebugManager::errorInfoList, (std::vector<std::string>{"second", "third"}));
}

TEST_F(DevtoolsTest, TheFrameRateReadOutAsksForSixtyFramesAndCountsThem) {
  engine::Engine::setTargetFrameRate(30);
  auto* fps = engine::Node::create("Fps")->addComponent<show_fps>();
  frame();
  EXPECT_EQ(engine::Engine::targetFrameRate(), 60);
  advance(2);
  EXPECT_NEAR(fps->fps, 60, 0.5);
  EXPECT_EQ(show_fps::Text(59.996f), "FPS:60.00");
  EXPECT_EQ(show_fps::Text(7.5f), "FPS:7.50");
}

TEST_F(DevtoolsTest, TypingThreeInJumpLevelAdvancesTheStoredLevelByThreeAndStartsIt) {
  UserData::LevelNum = 0;
  ASSERT_TRUE(loadScene(1));
  Game* game = engine::World::findObjectOfType<Game>();
  ASSERT_TRUE(game && game->stageObj);
  const std::string before = game->stageObj->name();
  int newLevels = 0;
  LevelManager::Instance()->add_onActionNewLevel([&] { ++newLevels; });
  const int streak = UserData::LXSuccessTimes;

  engine::Node* panel = placeTestPanel();
  panel->find("TestBtn")->getComponent<engine::ui::Button>()->click();
  ASSERT_TRUE(panel->find("panel")->activeSelf());
  auto* field = panel->find("panel/JumpLevel")->getComponent<engine::ui::InputField>();
  field->activate();
  engine::Input::injectText("3");
  frame();
  EXPECT_EQ(panel->find("panel/JumpLevel/Text")->getComponent<engine::ui::Text>()->text().substr(0, 1), "3");
  engine::Input::injectKey("Return");
  frame();
  frame();
  EXPECT_EQ(int(UserData::LevelNum), 3);
  EXPECT_EQ(UserData::LXSuccessTimes, streak + 3);
  EXPECT_EQ(newLevels, 1);
  ASSERT_TRUE(game->stageObj);
  EXPECT_NE(game->stageObj->name(), before);
}

TEST_F(DevtoolsTest, TextsThatAreNoWholeNumberAreIgnoredWithALogLine) {
  testsupport::LogCapture log;
  UserData::LevelNum = 5;
  struct Case {
    const char* text;
    std::optional<int> number;
    bool logged;
  } cases[] = {{"3", 3, false}, {" -2 ", -2, false}, {"+4", 4, false}, {"", std::nullopt, false},
               {"   ", std::nullopt, false}, {"abc", std::nullopt, true}, {"1.5", std::nullopt, true},
               {"99999999999", std::nullopt, true}, {"3x", std::nullopt, true}};
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(TestPanel::WholeNumber("JumpLevel", c.text), c.number) << c.text;
    EXPECT_EQ(log.has("JumpLevel needs a whole number", engine::log::Level::Warning), c.logged) << c.text;
  }
  TestPanel::OnJumpLevel("abc");
  EXPECT_EQ(int(UserData::LevelNum), 5);
}

TEST_F(DevtoolsTest, TheTaskButtonsPushTheirCountersAndTheVideoOneTheBackFlowCount) {
  testsupport::LogCapture log;
  engine::Node* panel = placeTestPanel();
  panel->find("TestBtn")->getComponent<engine::ui::Button>()->click();
  const int backFlow = UserData::BackFlowVideoTimes;
  for (const char* b : {"Task_Pass", "Task_AllPass", "Task_Video", "Task_AllVideo", "Task_ConPass"})
    panel->find(std::string("panel/") + b)->getComponent<engine::ui::Button>()->click();
  // Each task button counts one on its task counter (the screen manager stores them).
  EXPECT_EQ(int(UserData::Task_Pass), 1);
  EXPECT_EQ(int(UserData::Task_AllPass), 1);
  EXPECT_EQ(int(UserData::Task_Video), 1);
  EXPECT_EQ(int(UserData::Task_AllVideo), 1);
  EXPECT_EQ(int(UserData::Task_ConPass), 1);
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), backFlow + 1);
  TestPanel::OnConditionTx("2");
  TestPanel::OnEveryDayTXTask("4");
  EXPECT_EQ(int(UserData::ConditionTxNum), 2);
  EXPECT_EQ(int(UserData::EveryDayTXTaskNum), 4);
}

TEST_F(DevtoolsTest, TheGameSceneCarriesTheToolsAndAPromotedIconAndVideo) {
  ASSERT_TRUE(loadScene(1));
  auto* icon = find("Canvas/GamePanel/PushIcon")->getComponent<PushItem>();
  auto* video = find("Canvas/GamePanel/PushVideo")->getComponent<PushItem>();
  ASSERT_TRUE(icon && video);
  EXPECT_EQ(icon->pushKey, "adlist");
  EXPECT_EQ(video->pushKey, "videolist");
  EXPECT_EQ(video->bindObj.get(), find("Canvas/GamePanel/PushVideo/Item"));
  EXPECT_TRUE(find("Overlay/TestPanel")->getComponent<TestPanel>());
  EXPECT_TRUE(find("Overlay/TestPanel/TestBtn")->activeSelf());
  EXPECT_TRUE(find("DebugManager")->getComponent<DebugManager>());
  EXPECT_TRUE(find("show_fps")->getComponent<show_fps>());
  EXPECT_TRUE(engine::debugui::active());
}
