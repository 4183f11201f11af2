/*
 * Sends JSON command lines to the automation channel and checks the answers along with their
 * effect on a small UI scene, simulated time, input and stored preferences. Most tests pass one
 * line at a time through send and handleLine. The stream tests use run, which reads and answers in
 * one loop, or startReader, pump and stopReader, where a thread reads and the caller's loop has
 * the queued lines answered. The channel, the current store and the device clock outlive a test,
 * so the fixture resets them.
 */
#include "engine/automation/AutomationChannel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <thread>

#include <imgui.h>

#include "engine/core/DeviceClock.h"
#include "engine/core/Input.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/ScratchDir.h"
#include "support/UiFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Notes a key for each frame that reports it as going down, so a press reported in two frames
// would leave two entries.
struct KeyWatcher : Component {
  std::vector<std::string> seen;
  void update() override {
    for (const char* k : {"Escape", "P", "Space"})
      if (Input::keyDown(k)) seen.push_back(k);
  }
};

// Sums the horizontal steps, so the total gives the distance dragged however many moves it was
// split into.
struct DragWatcher : Component, ui::IDragHandler {
  float dx = 0;
  void onDrag(const ui::PointerEventData& e) override { dx += e.delta.x; }
};

class AutomationChannelTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    automation::reset();
    store = std::make_unique<PrefStore>(dir.file("prefs.db"));
    PrefStore::setCurrent(store.get());
  }
  void TearDown() override {
    automation::reset();
    // The current store is a plain pointer to the fixture's own object, which is destroyed after
    // this. Clearing it keeps later code from reaching a dead store.
    PrefStore::setCurrent(nullptr);
    DeviceClock::reset();
    UiFixture::TearDown();
  }
  // Goes through text in both directions, as a real client would; an answer that isn't valid JSON
  // throws and fails the test.
  json send(const json& cmd) { return json::parse(automation::handleLine(cmd.dump())); }

  // Declared before the store, so it is destroyed after it: the database is closed while its
  // folder object still exists.
  testsupport::ScratchDir dir;
  std::unique_ptr<PrefStore> store;
};

TEST_F(AutomationChannelTest, TreeAndFindDescribeEveryNodeWithItsScreenRectangle) {
  Node* panel = box("Panel", nullptr, {0, 0}, {300, 200});
  Node* btnNode = box("OkBtn", panel, {0, -50}, {200, 80});
  btnNode->addComponent<ui::Button>();
  Node* hidden = box("Hidden", panel, {0, 0}, {10, 10});
  hidden->setActive(false);

  json tree = send({{"cmd", "tree"}, {"id", 1}});
  ASSERT_TRUE(tree["ok"]);
  EXPECT_EQ(tree["id"], 1);
  std::vector<std::string> paths;
  for (auto& n : tree["nodes"]) paths.push_back(n["path"]);
  // A parent comes before its children and siblings keep the order they were added in. The
  // inactive node is listed as well.
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Panel", "Canvas/Panel/OkBtn", "Canvas/Panel/Hidden"}));

  json btn = send({{"cmd", "find"}, {"path", "Canvas/Panel/OkBtn"}})["node"];
  EXPECT_EQ(btn["name"], "OkBtn");
  EXPECT_EQ(btn["active"], true);
  EXPECT_EQ(btn["interactable"], true);
  EXPECT_EQ(btn["text"], nullptr);
  // Left, top, width and height, with y growing downwards from the top of the 750 by 1334 canvas.
  // The panel's centre is (375, 667). The button's offset of -50 points down, so its centre is at
  // y 717 and its top at 717 - 40 = 677; its left edge is 375 - 100 = 275.
  EXPECT_EQ(btn["rect"], json::array({275.0, 667.0 - 40 + 50, 200.0, 80.0}));
  auto comps = btn["components"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(comps.begin(), comps.end(), "Button"), comps.end());

  json sub = send({{"cmd", "tree"}, {"root", "Canvas/Panel/Hidden"}});
  ASSERT_EQ(sub["nodes"].size(), 1u);
  EXPECT_EQ(sub["nodes"][0]["active"], false);
}

TEST_F(AutomationChannelTest, TapByPathOrPointClicksTheButtonUnderIt) {
  Node* btnNode = box("OkBtn", nullptr, {0, 0}, {200, 80});
  int clicks = 0;
  btnNode->addComponent<ui::Button>()->onClick.addListener([&] { ++clicks; });
  std::uint64_t before = Time::frameCount();
  json a = send({{"cmd", "tap"}, {"path", "Canvas/OkBtn"}});
  EXPECT_TRUE(a["ok"]);
  EXPECT_EQ(a["hit"], "Canvas/OkBtn");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Time::frameCount(), before + 2);  // a press frame and a release frame
  // The centre of the canvas, where the button lies. It covers x 275 to 475 and y 627 to 707, so
  // the tap at (5, 5) further down misses it.
  send({{"cmd", "tap"}, {"x", 375}, {"y", 667}});
  EXPECT_EQ(clicks, 2);
  json miss = send({{"cmd", "tap"}, {"x", 5}, {"y", 5}});
  EXPECT_EQ(miss["hit"], nullptr);
  EXPECT_EQ(clicks, 2);
}

TEST_F(AutomationChannelTest, TapNamesTheOverlayWindowThatKeptThePressInsteadOfTheButtonUnderIt) {
  // Fills the whole canvas, so there is a button under every point and only the overlay can keep a
  // press from it.
  Node* btnNode = box("OkBtn", nullptr, {0, 0}, {750, 1334});
  int clicks = 0;
  btnNode->addComponent<ui::Button>()->onClick.addListener([&] { ++clicks; });
  // An overlay window over the top left corner (GUI pixels).
  const int drawer = debugui::addDrawer([] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({300, 300});
    // ImGui shows the part before ## and uses the full text as the window's identity. The answer
    // names the window by the visible part alone.
    ImGui::Begin("Probe##probe", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::End();
  });
  Engine::frame();  // the overlay knows its windows after a pass
  // Canvas units per GUI pixel. The window is laid out in GUI pixels but taps are given in canvas
  // units: on a screen 375 pixels wide k would be 2, and pixel 100 would be canvas 200.
  const float k = ReferenceCanvas::kWidth / debugui::screenWidth();
  json onWindow = send({{"cmd", "tap"}, {"x", 100 * k}, {"y", 100 * k}});
  EXPECT_EQ(onWindow["hit"], "overlay:Probe");
  EXPECT_EQ(clicks, 0);
  // The answer goes by where the press lands, even though this drag ends outside the window, over
  // the button.
  json drag = send({{"cmd", "drag"}, {"from", {100 * k, 100 * k}}, {"to", {500, 900}}, {"seconds", 0.1}});
  EXPECT_EQ(drag["hit"], "overlay:Probe");
  json beside = send({{"cmd", "tap"}, {"x", 600}, {"y", 900}});
  EXPECT_EQ(beside["hit"], "Canvas/OkBtn");
  EXPECT_EQ(clicks, 1);
  // The drawer is registered outside the fixture, so left in place it would go on drawing its
  // window in later tests.
  debugui::removeDrawer(drawer);
}

TEST_F(AutomationChannelTest, DragMovesThePointerOverItsDuration) {
  Node* area = box("Area", nullptr, {0, 0}, {600, 200});
  auto* w = area->addComponent<DragWatcher>();
  std::uint64_t before = Time::frameCount();
  json a = send({{"cmd", "drag"}, {"from", {200, 667}}, {"to", {500, 667}}, {"seconds", 0.5}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  // The steps add up to 500 - 200 = 300; the tolerance takes up rounding.
  EXPECT_NEAR(w->dx, 300, 0.5);
  EXPECT_EQ(Time::frameCount(), before + 32);  // press, 30 moves, release
}

TEST_F(AutomationChannelTest, KeyAdvanceAndClock) {
  auto* k = canvasNode->addComponent<KeyWatcher>();
  EXPECT_TRUE(send({{"cmd", "key"}, {"key", "Escape"}})["ok"]);
  // Exactly one entry: the press counts as going down in a single frame, although the command also
  // has to release the key.
  EXPECT_EQ(k->seen, std::vector<std::string>{"Escape"});

  double start = Time::uptimePrecise();
  json adv = send({{"cmd", "advance"}, {"seconds", 2.5}});
  EXPECT_NEAR(adv["uptime"].get<double>(), start + 2.5, 1e-6);

  json c = send({{"cmd", "clock"}, {"local", "2026-12-18 10:02:49"}, {"utcOffsetMinutes", 480}});
  ASSERT_TRUE(c["ok"]) << c.dump();
  EXPECT_EQ(DeviceClock::now().toText(), "2026-12-18 10:02:49");
  EXPECT_EQ(DeviceClock::utcOffsetMinutes(), 480);
  // A clock that was set keeps running with simulated time: 10:02:49 plus 11 seconds is 10:03:00.
  send({{"cmd", "advance"}, {"seconds", 11}});
  EXPECT_EQ(DeviceClock::now().toText(), "2026-12-18 10:03:00");
}

TEST_F(AutomationChannelTest, PrefsReadWriteAndDeleteTypedKeys) {
  EXPECT_TRUE(send({{"cmd", "prefs.set"}, {"key", "LevelNum"}, {"type", "int"}, {"value", 12}})["ok"]);
  EXPECT_TRUE(send({{"cmd", "prefs.set"}, {"key", "Money"}, {"type", "float"}, {"value", 1.5}})["ok"]);
  // With no type given the value is stored as a string.
  EXPECT_TRUE(send({{"cmd", "prefs.set"}, {"key", "Name"}, {"value", "张三"}})["ok"]);
  EXPECT_EQ(store->getInt("LevelNum"), 12);
  EXPECT_EQ(store->getFloat("Money"), 1.5f);
  EXPECT_EQ(store->getString("Name"), "张三");

  json g = send({{"cmd", "prefs.get"}, {"key", "LevelNum"}});
  EXPECT_EQ(g["value"], 12);
  EXPECT_EQ(g["type"], "int");
  EXPECT_EQ(send({{"cmd", "prefs.get"}, {"key", "Nothing"}})["value"], nullptr);
  EXPECT_EQ(send({{"cmd", "prefs.list"}})["keys"], json::array({"LevelNum", "Money", "Name"}));
  EXPECT_EQ(send({{"cmd", "prefs.delete"}, {"key", "Money"}})["deleted"], true);
  // Deleting an absent key is no error; the answer only says that nothing was removed.
  EXPECT_EQ(send({{"cmd", "prefs.delete"}, {"key", "Money"}})["deleted"], false);
  EXPECT_FALSE(store->hasKey("Money"));
}

TEST_F(AutomationChannelTest, PrefsListMasksTokensThatPrefsGetAnswersByName) {
  store->setString("UserInfo.apiToken", "tok-6a1f");
  store->setString("UserInfo.nickName", "Lili");
  store->setString("refreshToken", "");
  json list = send({{"cmd", "prefs.list"}});
  // Searches the whole answer and not just the entry's value, so the token can't slip out through
  // another field.
  EXPECT_EQ(list.dump().find("tok-6a1f"), std::string::npos) << list.dump();
  std::map<std::string, json> shown;
  for (auto& e : list["entries"]) shown[e["key"].get<std::string>()] = e["value"];
  EXPECT_EQ(shown["UserInfo.apiToken"], "***");
  EXPECT_EQ(shown["UserInfo.nickName"], "Lili");
  EXPECT_EQ(shown["refreshToken"], "");  // nothing to hide
  // Asking for a key by its name is taken as deliberate and gives the real value.
  EXPECT_EQ(send({{"cmd", "prefs.get"}, {"key", "UserInfo.apiToken"}})["value"], "tok-6a1f");
}

TEST_F(AutomationChannelTest, BadCommandsAnswerAnErrorAndTheGameGoesOn) {
  box("OkBtn", nullptr, {0, 0}, {200, 80});
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {"not json", "malformed command"},
      {"[1, 2]", "a command is a JSON object"},
      {R"({"id": 3})", "missing \"cmd\""},
      {R"({"cmd": "fly", "id": 4})", "unknown command: fly"},
      {R"({"cmd": "find"})", "missing \"path\""},
      {R"({"cmd": "find", "path": "Canvas/Nope"})", "no node at \"Canvas/Nope\""},
      {R"({"cmd": "tap"})", "tap needs"},
      {R"({"cmd": "tap", "path": 5})", "should be [x, y] or a node path"},
      {R"({"cmd": "drag", "from": [0, 0]})", "drag needs"},
      {R"({"cmd": "advance", "seconds": -1})", "\"seconds\" should be between"},
      {R"({"cmd": "advance", "seconds": "1"})", "\"seconds\" should be a number"},
      {R"({"cmd": "clock", "local": "yesterday"})", "YYYY-MM-DD HH:MM:SS"},
      {R"({"cmd": "clock"})", "clock needs"},
      {R"({"cmd": "prefs.set", "key": "A", "type": "int", "value": 1.5})", "whole number"},
      {R"({"cmd": "prefs.set", "key": "A", "type": "bool", "value": true})", "\"type\" should be"},
      {R"({"cmd": "key"})", "missing \"key\""},
  };
  // These lines go to handleLine directly, because send builds its text from a JSON value and
  // could not produce the malformed one.
  for (auto& c : cases) {
    json a = json::parse(automation::handleLine(c.line));
    EXPECT_EQ(a["ok"], false) << c.line;
    EXPECT_NE(a["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << a.dump();
  }
  // An error answer still carries the id, which may be text as well as a number, so a client can
  // match it to its command.
  EXPECT_EQ(json::parse(automation::handleLine(R"({"cmd": "fly", "id": "x7"})"))["id"], "x7");
  EXPECT_TRUE(send({{"cmd", "find"}, {"path", "Canvas/OkBtn"}})["ok"]);
  // Both refused writes to this key must be turned down before anything is stored.
  EXPECT_FALSE(store->hasKey("A"));
}

TEST_F(AutomationChannelTest, AnswersPutOkFirstAndTheApplicationAddsCommands) {
  // Compared as text because parsing would lose the order: this JSON type sorts its keys, which
  // would put ok last.
  EXPECT_EQ(automation::handleLine(R"({"cmd": "events", "id": 9})"), R"({"ok":true,"id":9,"events":[]})");
  EXPECT_EQ(automation::handleLine(R"({"cmd": "sdk.calls"})"), R"({"ok":true,"calls":[]})");
  // Replaces the built-in answer, an empty list, with the application's. The handler fills in its
  // own fields and the channel adds ok.
  automation::addCommand("sdk.calls", [](const json& cmd, json& answer) {
    answer["calls"] = json::array({{{"method", "getNetState"}, {"since", cmd.value("since", 0)}}});
  });
  json a = send({{"cmd", "sdk.calls"}, {"since", 4}});
  EXPECT_EQ(a["calls"][0]["method"], "getNetState");
  EXPECT_EQ(a["calls"][0]["since"], 4);
  // An exception from a handler turns into an error answer with its message, so a faulty command
  // doesn't end the session.
  automation::addCommand("boom", [](const json&, json&) { throw std::runtime_error("broken"); });
  json b = send({{"cmd", "boom"}});
  EXPECT_EQ(b["ok"], false);
  EXPECT_NE(b["error"].get<std::string>().find("broken"), std::string::npos);
}

TEST_F(AutomationChannelTest, RunAnswersLineByLineUntilQuit) {
  // Covers a Windows line end, an empty line and a line of blanks, the last two of which get no
  // answer. The command after quit must stay unanswered.
  std::istringstream in("{\"cmd\":\"advance\",\"seconds\":1,\"id\":1}\r\n\n   \n{\"cmd\":\"quit\",\"id\":2}\n"
                        "{\"cmd\":\"advance\",\"seconds\":1,\"id\":3}\n");
  std::ostringstream out;
  // The result counts answered commands: the first advance and the quit.
  EXPECT_EQ(automation::run(in, out), 2);
  EXPECT_TRUE(automation::quitRequested());
  std::istringstream lines(out.str());
  std::string line;
  std::vector<json> answers;
  while (std::getline(lines, line)) answers.push_back(json::parse(line));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["id"], 1);
  EXPECT_EQ(answers[1]["id"], 2);
  EXPECT_TRUE(Engine::quitRequested());
}

// A line past the bound is answered with a short error and dropped as it is
// read; a long line under it is answered without echoing it back in full.
// Both forms of the channel (read in the loop, read by a thread).
TEST_F(AutomationChannelTest, OverlongLinesAreRefusedShortlyAndNothingLongIsEchoed) {
  // Longer than the bound by the 10 extra letters and the JSON around them.
  const std::string huge = "{\"cmd\":\"find\",\"path\":\"" + std::string(automation::kMaxLineBytes + 10, 'a') + "\"}";
  const std::string longName = "{\"cmd\":\"" + std::string(500000, 'x') + "\",\"id\":2}";
  // Has no closing quote, so parsing fails with half a megabyte already read, which the error text
  // must not repeat.
  const std::string unclosed = "{\"cmd\":\"find\",\"path\":\"" + std::string(500000, 'b');
  const std::string input = huge + "\n" + longName + "\n" + unclosed + "\n{\"cmd\":\"advance\",\"seconds\":0,\"id\":4}\n";
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "reader thread" : "read in the loop");
    // The second form has to start from the same state as the first, including the quit request
    // its loop waits for.
    automation::reset();
    std::istringstream in(input);
    std::ostringstream out;
    if (threaded) {
      automation::startReader(in, out);
      // The round limit keeps a reader that never reports the end of input from hanging the test.
      // Yielding gives the reader thread time to run.
      for (int i = 0; i < 1000000 && !automation::quitRequested(); ++i) {
        automation::pump();
        std::this_thread::yield();
      }
      // The streams are locals of this pass, so the reader has to be stopped before they go out of
      // scope.
      automation::stopReader();
    } else {
      EXPECT_EQ(automation::run(in, out), 4);
    }
    std::istringstream lines(out.str());
    std::vector<json> answers;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LT(line.size(), 600u) << line.substr(0, 200);
      answers.push_back(json::parse(line));
    }
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["error"], "line too long: a command is at most 1048576 bytes");
    EXPECT_NE(answers[1]["error"].get<std::string>().find("unknown command: xxx"), std::string::npos);
    // Overlong as the name is, this line was parsed, so its id is known and comes back.
    EXPECT_EQ(answers[1]["id"], 2);
    EXPECT_NE(answers[2]["error"].get<std::string>().find("malformed command"), std::string::npos);
    EXPECT_EQ(answers[3]["ok"], true);
    EXPECT_EQ(answers[3]["id"], 4);
  }
}

TEST_F(AutomationChannelTest, WithAWindowQueuedLinesAreAnsweredBetweenFramesAndTheEndOfInputQuits) {
  // Holds no quit command, so the quit request checked below can only come from the end of the
  // input.
  std::istringstream in("{\"cmd\":\"advance\",\"seconds\":0.5,\"id\":1}\n{\"cmd\":\"find\",\"path\":\"Canvas\",\"id\":2}\n");
  std::ostringstream out;
  automation::startReader(in, out);
  // The reader thread ends with the input; the window loop pumps each frame.
  for (int i = 0; i < 100000 && !automation::quitRequested(); ++i) {
    automation::pump();
    std::this_thread::yield();
  }
  automation::stopReader();
  EXPECT_TRUE(automation::quitRequested());
  EXPECT_TRUE(Engine::quitRequested());
  // Half a second at 60 frames a second gives frame 30. The uptime and the second answer are
  // worked out afresh here, which matches only as long as no frame has run and the scene hasn't
  // changed since the lines were answered.
  EXPECT_EQ(out.str(), "{\"ok\":true,\"id\":1,\"frame\":30,\"uptime\":" +
                           json(Time::uptimePrecise()).dump() + "}\n" +
                           automation::handleLine(R"({"cmd":"find","path":"Canvas","id":2})") + "\n");
}

}  // namespace
