// A withdrawal as QA drives it: a fresh install plays its first level, then
// the automation channel opens the withdrawal page and presses withdraw; the
// desktop SDK binds its WeChat user and grants the 0.30 tier. Runs the real
// `puzzle` twice on one data folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "support/ChildProcess.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

using nlohmann::json;

TEST(WithdrawalAutomation, AFreshInstallWithdrawsTheFirstTierThroughTheDesktopSdk) {
  testsupport::ScratchDir dir;
  const auto tiers = dir.path() / "tiers.json";
  std::ofstream(tiers) << R"({"conditionList": [
    {"id": 1, "amount": "0.30", "total_num": 1, "requires": [{"type": "pass", "need": 1, "txt": "通关1关", "name": "闯关"}]},
    {"id": 2, "amount": "1.00", "total_num": 1, "requires": [{"type": "pass", "need": 20, "txt": "通关20关", "name": "闯关"}]}]})";
  std::ofstream(dir.path() / "config.json") << json{{"sdk", {{"tiersFile", tiers.string()}}}}.dump();
  const std::string d = " --data-dir " + dir.path().string();

  testsupport::PuzzleRun play = testsupport::runPuzzle("--headless --autoplay 1" + d);
  ASSERT_EQ(play.code, 0) << play.out;
  ASSERT_NE(play.out.find("level 1: solved"), std::string::npos) << play.out;

  // The second run is driven line by line: the loading screen and the cash service answer in
  // real time, so the script waits for them between simulated steps.
  testsupport::ChildProcess qa({std::string(PUZZLE_BINARY_DIR) + "/app/puzzle", "--headless", "--automation",
                                "--data-dir", dir.path().string()});
  auto ask = [&](const json& cmd) {
    EXPECT_TRUE(qa.writeLine(cmd.dump()));
    return json::parse(qa.readLine().value_or("{}"), nullptr, false);
  };
  auto until = [&](const json& cmd, auto done) {
    for (int k = 0; k < 300; ++k) {
      json a = ask(cmd);
      if (done(a)) return a;
      ask({{"cmd", "advance"}, {"seconds", 0.25}});
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return json{};
  };
  std::map<std::string, json> answers;
  // The game screen is up once the panel command finds it (and the page shows).
  answers["panel"] = until({{"cmd", "panel"}, {"name", "myInfo"}}, [](const json& a) { return a.value("ok", false); });
  // As the tab opens it: the tab marked, the game page hidden.
  answers["tab"] = ask({{"cmd", "find"}, {"path", "Canvas/BottomBar/DownBtnUi/MyBtn/Selete"}});
  answers["gamePage"] = ask({{"cmd", "find"}, {"path", "Canvas/GamePanel/GamePanel"}});
  answers["before"] = ask({{"cmd", "prefs.get"}, {"key", "UserInfo.redTicket"}});
  ask({{"cmd", "advance"}, {"seconds", 0.5}});
  // A press that lands on something else (the idle interstitial of a slow machine) is repeated.
  const std::string withdraw = "Canvas/MyInfoPanel/TXBtnRow/TXBtn";
  answers["tap"] = until({{"cmd", "tap"}, {"path", withdraw}}, [&](const json& a) { return a.value("hit", json()) == withdraw; });
  answers["message"] = until({{"cmd", "find"}, {"path", "PopUpPanel/Reward/Bg/RewardTips/Down"}},
                             [](const json& a) { return a.value("ok", false) && a["node"].value("active", false); });
  answers["num"] = ask({{"cmd", "find"}, {"path", "PopUpPanel/Reward/Bg/RewardTips/NumParent/Num"}});
  answers["after"] = ask({{"cmd", "prefs.get"}, {"key", "UserInfo.redTicket"}});
  answers["openid"] = ask({{"cmd", "prefs.get"}, {"key", "UserInfo.openid"}});
  answers["calls"] = ask({{"cmd", "sdk.calls"}});
  ask({{"cmd", "quit"}});
  EXPECT_EQ(qa.wait(), 0);
  for (const char* id : {"before", "panel", "tab", "gamePage", "tap", "after", "openid", "message", "num", "calls"})
    ASSERT_TRUE(answers[id].value("ok", false)) << id << ": " << answers[id].dump();
  EXPECT_TRUE(answers["tab"]["node"].value("active", false)) << answers["tab"].dump();
  EXPECT_FALSE(answers["gamePage"]["node"].value("active", true)) << answers["gamePage"].dump();
  const int before = answers["before"]["value"].get<int>();
  EXPECT_EQ(before, 388000);  // the new player's 38.8 yuan
  EXPECT_EQ(answers["after"]["value"].get<int>(), before - 3000);
  EXPECT_FALSE(answers["openid"]["value"].get<std::string>().empty());
  EXPECT_NE(answers["message"]["node"]["text"].get<std::string>().find("提现成功"), std::string::npos);
  EXPECT_TRUE(answers["message"]["node"]["active"].get<bool>());
  EXPECT_EQ(answers["num"]["node"]["text"], "0.3");
  const std::string calls = answers["calls"].dump();
  EXPECT_NE(calls.find("netCashBindWX"), std::string::npos) << calls;
  EXPECT_NE(calls.find("netCashGetRequireWithDraw"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("wxdesk0001"), std::string::npos);  // the WeChat access token is masked
}
