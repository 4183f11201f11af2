/*
 * Drives the developer tools through the engine much as a player would: the on-screen log window,
 * the frame rate read-out, the test panel and their placement over the game page. Taps, text and
 * keys are injected and take effect when frames run, so the tests step frames between an action
 * and its check. The log window's state is static and shared by all tests, which is why the
 * fixture resets it before and after each one. Tests about the layout load scene 1 and compare
 * screen rectangles.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/MoneyLedger.h"
#include "game/core/UserData.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/DevtoolsDock.h"
#include "game/devtools/TestPanel.h"
#include "game/devtools/show_fps.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"
#include "game/sdk/xyx/PushItem.h"
#include "game/startup/GameComponents.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

// Forces the tools to be present before each test and withdraws that choice afterwards, so a test
// that calls SetPresent(false) does not affect the next one. The target frame rate goes back to 60
// because one test lowers it to 30.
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
    // Overlay coordinates are GUI pixels while injected pointers use reference canvas units, so
    // both axes are scaled by the ratio of the widths: on a canvas twice as wide as the GUI, x =
    // 40 is injected at 80.
    const float k = engine::ReferenceCanvas::kWidth / engine::debugui::screenWidth();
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

// Each showing call raises DebugCount and replaces the list with that number as its only line;
// hiding changes neither. Calls one and three show, so the count ends at 2 and both "old line" and
// "a" are gone. ResetRunState in SetUp makes the count start afresh.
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

// With five lines more than the limit, 0 to 4 drop off the front and "5" becomes the oldest line
// kept.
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
  // The button fills the whole canvas, so a tap that it misses must have been taken by the overlay
  // and cannot have landed beside it.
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
  // The test config is a local and setCurrent takes its address, so the earlier config is
  // remembered and put back before the local goes out of scope.
  const engine::Config* before = engine::Config::current();
  engine::Config::setCurrent(&config);
  Debug_ger::Log("second");
  Debug_ger::LogError("third");
  engine::Config::setCurrent(before);
  EXPECT_EQ(DebugManager::errorInfoList, (std::vector<std::string>{"second", "third"}));
}

TEST_F(DevtoolsTest, TheFrameRateReadOutAsksForSixtyFramesAndCountsThem) {
  // Starting from 30 shows that the 60 read below was asked for by show_fps and is not a value
  // left from before.
  engine::Engine::setTargetFrameRate(30);
  auto* fps = engine::Node::create("Fps")->addComponent<show_fps>();
  frame();
  EXPECT_EQ(engine::Engine::targetFrameRate(), 60);
  advance(2);
  EXPECT_NEAR(fps->fps, 60, 0.5);
  EXPECT_EQ(show_fps::Text(59.996f), "FPS:60.00");
  EXPECT_EQ(show_fps::Text(7.5f), "FPS:7.50");
}

// Runs the jump through the panel's own input field: from stored level 0, typing 3 and pressing
// Return gives level 3. The success streak grows by the same 3, yet the new-level action fires
// once, so the jump is one step and not three level starts.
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

// WholeNumber has three outcomes: a number, with spaces around it and a sign allowed; no number
// and no warning for blank text; no number and a warning for the rest. 99999999999 is in the last
// group because it does not fit an int, and "3x" because the whole text has to be the number.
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
  // Read beforehand because only the change is checked, while the task counters are expected to
  // start from 0.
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

// One unit typed in the panel is worth 10000 tickets: 5 gives 50000. Taking 6 away would leave
// -10000 and is refused as a whole, with a warning and no ledger row; taking 5 lands exactly on 0
// and is allowed. That makes two rows for three calls, both of the TestPanel kind.
TEST_F(DevtoolsTest, TestPanelMoneyIsItsOwnKindAndNeverTakesTheBalanceBelowZero) {
  testsupport::LogCapture log;
  TestPanel::OnAddMoney("5");
  EXPECT_EQ(int(UserData::redTicket), 50000);
  TestPanel::OnAddMoney("-6");
  EXPECT_TRUE(log.has("would take the balance of 50000 tickets below zero; refused", engine::log::Level::Warning));
  EXPECT_EQ(int(UserData::redTicket), 50000);
  TestPanel::OnAddMoney("-5");
  EXPECT_EQ(int(UserData::redTicket), 0);
  const auto rows = MoneyLedger::Rows();
  ASSERT_EQ(rows.size(), 2u);
  for (const LedgerRow& r : rows) EXPECT_EQ(r.kind, LedgerKind::TestPanel);
}

// Checks what loading the scene alone sets up, without placing any tool by hand as the tests above
// do.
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

namespace {

engine::ClipRect rectOf(const engine::Node& n) {
  const auto r = engine::ui::screenRect(n);
  return {r.x, r.y, r.w, r.h};
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with width
// 10 against x 10 fails at 10 < 10.
bool overlap(const engine::ClipRect& a, const engine::ClipRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The right and bottom limits allow half a unit for rounding; the left and top ones allow none.
bool onScreen(const engine::ClipRect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= engine::ReferenceCanvas::kWidth + 0.5f &&
         r.y + r.h <= engine::ReferenceCanvas::height() + 0.5f;
}
void eachNode(engine::Node& n, const std::function<void(engine::Node&)>& fn) {
  fn(n);
  for (const auto& c : n.children()) eachNode(*c, fn);
}
// Gives null when no window has that name. The pointer leads into the overlay's list, so look the
// window up again after running a frame.
const engine::debugui::WindowInfo* overlayWindow(const std::string& name) {
  for (const auto& w : engine::debugui::windows())
    if (w.name == name) return &w;
  return nullptr;
}

}  // namespace

// Works in three steps: the tools against the screen and each other, the tools against the active
// texts and buttons of the page, and the log window against the tools row. The tool rectangles are
// copied into a list first, so they stay usable while more frames run.
TEST_F(DevtoolsTest, TheToolsRowCoversNoTextOrButtonOfTheGamePageAndTheWindowStaysOnScreenAboveIt) {
  ASSERT_TRUE(loadScene(1));
  // The withdrawal hint bubble of the top bar shows as it would after a level.
  for (const char* tip : {"Canvas/TopBar/TopUi/TxNumTips", "Canvas/TopBar/TopUi/CanTxTips"})
    if (engine::Node* n = find(tip)) n->setActive(true);
  advance(1);
  const auto* buttons = overlayWindow("DebugButtons");
  const auto* fps = overlayWindow("FPS");
  ASSERT_TRUE(buttons && fps);
  engine::Node* testBtn = find("Overlay/TestPanel/TestBtn");
  ASSERT_TRUE(testBtn);
  const std::vector<std::pair<std::string, engine::ClipRect>> tools = {
      {"ShowError and Clear", buttons->rect}, {"FPS", fps->rect}, {"测试", rectOf(*testBtn)}};
  for (size_t i = 0; i < tools.size(); ++i) {
    EXPECT_TRUE(onScreen(tools[i].second)) << tools[i].first;
    for (size_t j = i + 1; j < tools.size(); ++j)
      EXPECT_FALSE(overlap(tools[i].second, tools[j].second)) << tools[i].first << " / " << tools[j].first;
  }
  int looked = 0;
  for (const auto& root : engine::World::roots())
    eachNode(*root, [&](engine::Node& n) {
      // rfind from position 0 is a prefix test. The test panel's own nodes are left out, since its
      // button is one of the tools and would be found to overlap itself.
      if (!n.activeInHierarchy() || n.path().rfind("Overlay/TestPanel", 0) == 0) return;
      auto* text = n.getComponent<engine::ui::Text>();
      if (!(text && !text->text().empty()) && !n.getComponent<engine::ui::Button>()) return;
      ++looked;
      for (const auto& [name, rect] : tools) EXPECT_FALSE(overlap(rect, rectOf(n))) << name << " covers " << n.path();
    });
  // Guards against an empty pass: with hardly any nodes examined, the overlap checks above would
  // prove nothing.
  EXPECT_GT(looked, 10);

  // The error window, also when placed off the screen, lies on it above the row.
  DebugManager* dm = find("DebugManager")->getComponent<DebugManager>();
  DebugManager::DebugInfo = true;
  // One rectangle is the default, the other reaches out to 1700 by 3700. Both must be brought onto
  // the screen, with the window's bottom edge no lower than the top of the tools row.
  for (DebugManager::WindowRect placed : {DebugManager::WindowRect{}, DebugManager::WindowRect{900, 1700, 800, 2000}}) {
    dm->errorInfoWindowRect = placed;
    frame();
    frame();
    const auto* window = overlayWindow("Debug Error Window");
    ASSERT_TRUE(window);
    EXPECT_TRUE(onScreen(window->rect));
    EXPECT_LE(window->rect.y + window->rect.h, DevtoolsDock::RowTop());
    for (const auto& [name, rect] : tools) EXPECT_FALSE(overlap(window->rect, rect)) << name;
  }
  EXPECT_EQ(dm->errorInfoWindowRect.width, 800);
}

// Goes through both ways of closing: a second click on the button, then, after reopening, a click
// on the cover. Panel and cover have to change together each time.
TEST_F(DevtoolsTest, TheOpenTestPanelDimsThePageAndItsButtonOrTheCoverClosesIt) {
  ASSERT_TRUE(loadScene(1));
  engine::Node* btn = find("Overlay/TestPanel/TestBtn");
  ASSERT_TRUE(btn);
  btn->getComponent<engine::ui::Button>()->click();
  frame();
  engine::Node* panel = find("Overlay/TestPanel/panel");
  engine::Node* dim = find("Overlay/TestPanel/Dim");
  ASSERT_TRUE(panel->activeSelf());
  ASSERT_TRUE(dim && dim->activeSelf()) << "the page under the panel is dimmed";
  // The button must be what a ray at its centre hits, or the cover would swallow the tap that
  // closes the panel.
  EXPECT_EQ(engine::ui::raycastUi(engine::ui::screenRect(*btn).centre()), btn);
  // The ray may hit a child of the panel, so the parents are climbed until the panel is met;
  // reaching null means that something else was on top.
  engine::Node* hit = engine::ui::raycastUi(engine::ui::screenRect(*panel).centre());
  while (hit && hit != panel) hit = hit->parent();
  EXPECT_EQ(hit, panel) << "the panel stands above its cover";
  btn->getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(dim->activeSelf());
  btn->getComponent<engine::ui::Button>()->click();
  dim->getComponent<engine::ui::Button>()->click();  // a tap beside the panel closes it
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(dim->activeSelf());
}

// The rare characters are first asserted to have no glyph, because one that already had it would
// prove nothing. One frame after the line is logged they must all be there, without pushing out
// the common ones.
TEST_F(DevtoolsTest, RarerCharactersOfALogLineGetTheirGlyphsBeforeTheWindowDrawsThem) {
  placeDebugManager();
  const std::u32string rare = U"蔚咪馨陀";
  for (char32_t c : rare) ASSERT_FALSE(engine::debugui::hasGlyph(c)) << "not in the common set: " << unsigned(c);
  EXPECT_TRUE(engine::debugui::hasGlyph(U'现'));
  DebugManager::Log("小蔚 咪咪 馨 陀螺 获得500元 \xF0\x9F\x98\x80");
  frame();
  for (char32_t c : rare) EXPECT_TRUE(engine::debugui::hasGlyph(c)) << unsigned(c);
  EXPECT_TRUE(engine::debugui::hasGlyph(U'现')) << "the common set stays";
  EXPECT_TRUE(engine::debugui::hasGlyph(U'A'));
}
