// The channel as QA scripts use it: a real `puzzle --headless --automation`
// child process, commands on its standard input, answers on its output.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

using nlohmann::json;
using testsupport::ChildProcess;

namespace {

// Every test gets a fresh fixture, so its data directory starts out new, while several launches
// inside one test share that directory and can see what an earlier run stored.
class AutomationProcessTest : public ::testing::Test {
 protected:
  // The checks here and in ask() are EXPECT, not ASSERT, because ASSERT returns without a value
  // and cannot be used in a function that returns one. Extra arguments go after the fixed ones.
  std::unique_ptr<ChildProcess> launch(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv = {std::string(PUZZLE_BINARY_DIR) + "/app/puzzle", "--headless", "--automation",
                                     "--data-dir", dir.path().string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto p = std::make_unique<ChildProcess>(argv);
    EXPECT_TRUE(p->started());
    return p;
  }
  // Works in lockstep: one command line out, then one answer line in. Skipping an answer would
  // pair each later command with the wrong reply. With no answer it returns a null json, on which
  // a caller's ["ok"] yields null, so the comparison fails instead of crashing.
  json ask(ChildProcess& p, const json& cmd) {
    EXPECT_TRUE(p.writeLine(cmd.dump()));
    auto line = p.readLine();
    EXPECT_TRUE(line) << "no answer to " << cmd.dump();
    if (!line) return json();
    auto j = json::parse(*line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not a JSON answer: " << *line;
    return j;
  }
  // As a fixture member it outlives the process handles, which are locals of the test bodies, so
  // the directory is still there while a child runs.
  testsupport::ScratchDir dir;
};

// Returns the text of the first node in list order that contains the part, or "" when none does.
// The tree is const, so nlohmann's operator[] needs "nodes" and each "text" to be present; check
// "ok" before calling. The is_string test keeps get<std::string>() from throwing on a node whose
// text is null.
std::string textUnder(const json& tree, const std::string& part) {
  for (auto& n : tree["nodes"])
    if (n["text"].is_string() && n["text"].get<std::string>().find(part) != std::string::npos) return n["text"];
  return "";
}

TEST_F(AutomationProcessTest, APlayerSessionOnTheGallery) {
  auto p = launch({"--scene", "gallery"});
  json tree = ask(*p, {{"cmd", "tree"}, {"root", "Gallery/Buttons"}, {"id", 1}});
  ASSERT_EQ(tree["ok"], true) << tree.dump();
  EXPECT_EQ(tree["id"], 1);
  EXPECT_NE(textUnder(tree, "点击次数"), "");

  json btn = ask(*p, {{"cmd", "find"}, {"path", "Gallery/Buttons/ClickBtn"}});
  ASSERT_EQ(btn["ok"], true) << btn.dump();
  EXPECT_EQ(btn["node"]["interactable"], true);
  // The first two numbers serve below as the x and y of a tap, moved 5 inward from the corner so
  // that it lands inside the button.
  auto rect = btn["node"]["rect"];
  EXPECT_GT(rect[2].get<double>(), 0);

  json tap = ask(*p, {{"cmd", "tap"}, {"path", "Gallery/Buttons/ClickBtn"}});
  EXPECT_EQ(tap["ok"], true) << tap.dump();
  tap = ask(*p, {{"cmd", "tap"}, {"x", rect[0].get<double>() + 5}, {"y", rect[1].get<double>() + 5}});
  EXPECT_EQ(tap["ok"], true);
  tree = ask(*p, {{"cmd", "tree"}, {"root", "Gallery/Buttons"}});
  // Both taps must have counted, one by path and one by coordinates. The angle brackets pin the
  // whole number between markup, so 12 or 20 would not match.
  EXPECT_NE(textUnder(tree, "点击次数").find(">2<"), std::string::npos) << textUnder(tree, "点击次数");

  // A bad line is answered and the run goes on.
  ASSERT_TRUE(p->writeLine("this is not json"));
  // A missing answer becomes an empty object, so it shows up as a failed "ok" check rather than a
  // parse exception.
  auto bad = json::parse(p->readLine().value_or("{}"));
  EXPECT_EQ(bad["ok"], false);
  json adv = ask(*p, {{"cmd", "advance"}, {"seconds", 1}});
  // Each tap accounts for two frames of 1/60 s, so two taps give 4/60 and the advance adds 1,
  // about 1.0667 in all. The tree and find queries and the bad line must add no time.
  EXPECT_NEAR(adv["uptime"].get<double>(), 1.0 + 4.0 / 60.0, 1e-6);  // after the two taps' frames

  std::string shot = (dir.path() / "gallery.png").string();
  EXPECT_EQ(ask(*p, {{"cmd", "screenshot"}, {"file", shot}})["ok"], true);
  EXPECT_TRUE(std::filesystem::exists(shot));

  EXPECT_EQ(ask(*p, {{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(p->wait(), 0);
}

TEST_F(AutomationProcessTest, StoreKeysOutliveTheRunAndTheEndOfInputEndsIt) {
  {
    // The inner block ends the first process before the second one starts on the same data
    // directory.
    auto p = launch();
    EXPECT_EQ(ask(*p, {{"cmd", "prefs.set"}, {"key", "LevelNum"}, {"type", "int"}, {"value", 42}})["ok"], true);
    json calls = ask(*p, {{"cmd", "sdk.calls"}});
    EXPECT_EQ(calls["ok"], true);
    EXPECT_TRUE(calls["calls"].is_array());
    EXPECT_TRUE(ask(*p, {{"cmd", "events"}, {"since", 0}})["events"].is_array());
    EXPECT_EQ(ask(*p, {{"cmd", "sdk.set"}, {"network", false}})["ok"], true);
    p->closeInput();  // no quit: the end of input ends the run
    EXPECT_EQ(p->wait(), 0);
  }
  auto p = launch();
  json g = ask(*p, {{"cmd", "prefs.get"}, {"key", "LevelNum"}});
  // The value can only come from the data directory, as this is a new process that was never told
  // 42.
  EXPECT_EQ(g["value"], 42);
  EXPECT_EQ(ask(*p, {{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(p->wait(), 0);
}

TEST_F(AutomationProcessTest, HostileLinesAreAnsweredWithAnErrorAndTheRunGoesOn) {
  auto p = launch();
  struct Case {
    std::string line;
    const char* error;
  };
  const std::string shot = (dir.path() / "shot.png").string();
  const Case cases[] = {
      {R"({"cmd":"tap","x":1,"y":1e400})", "number overflow"},
      {R"({"cmd":"find","id":)" + std::string(70000, '[') + std::string(70000, ']') + "}", "nested deeper than"},
      {R"({"cmd":"sdk.set","network":)" + std::string(70000, '[') + std::string(70000, ']') + "}", "nested deeper"},
      {R"({"cmd":"drag","from":[10,10],"to":[20,20],"seconds":1e6})", "\"seconds\" should be between"},
      {R"({"cmd":"screenshot","file":"/dev/full"})", "could not write /dev/full"},
      {R"({"cmd":"screenshot","file":")" + shot + R"(\u0000.txt"})", "holds a NUL"},
      {R"({"cmd":"sdk.set","network":2147483648})", "network must be a bool or an int"},
      {R"({"cmd":"sdk.set","netwrok":0})", "unknown switch \"netwrok\""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(p->writeLine(c.line));
    auto line = p->readLine();
    // Cut to 80 characters because two of the lines hold 140000 brackets.
    ASSERT_TRUE(line) << "no answer to " << c.line.substr(0, 80);
    auto a = json::parse(*line, nullptr, false);
    ASSERT_TRUE(a.is_object()) << *line;
    EXPECT_EQ(a["ok"], false) << *line;
    EXPECT_NE(a.value("error", std::string()).find(c.error), std::string::npos) << *line;
  }
  // A path cut at its NUL would have named exactly this file, so its absence shows that nothing
  // was written under the shortened name.
  EXPECT_FALSE(std::filesystem::exists(shot));
  // The run is whole: it answers, and a real screenshot and switch work.
  EXPECT_EQ(ask(*p, {{"cmd", "sdk.set"}, {"network", 0}})["ok"], true);
  EXPECT_EQ(ask(*p, {{"cmd", "screenshot"}, {"file", shot}})["ok"], true);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(ask(*p, {{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(p->wait(), 0);
}

}  // namespace
