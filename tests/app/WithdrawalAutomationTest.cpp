// A withdrawal as QA drives it: a fresh install plays its first level, then
// the automation channel opens the withdrawal page and presses withdraw; the
// desktop SDK binds its WeChat user and grants the 0.30 tier. Runs the real
// `puzzle` twice on one data folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

  const std::string page = "Canvas/MyInfoPanel/FitScroll/Viewport/Content/";
  std::ostringstream script;
  for (int k = 0; k < 20; ++k) script << R"({"cmd":"advance","seconds":0.5})" << "\n";
  script << R"({"cmd":"prefs.get","key":"UserInfo.redTicket","id":"before"})" << "\n";
  script << R"({"cmd":"panel","name":"myInfo","id":"panel"})" << "\n";
  script << R"({"cmd":"advance","seconds":0.5})" << "\n";
  script << R"({"cmd":"find","path":")" << page << R"(RequiresCard/RequiresParent","id":"rows"})" << "\n";
  script << R"({"cmd":"tap","path":"Canvas/MyInfoPanel/TXBtnRow/TXBtn","id":"tap"})" << "\n";
  for (int k = 0; k < 20; ++k) script << R"({"cmd":"advance","seconds":0.25})" << "\n";
  script << R"({"cmd":"prefs.get","key":"UserInfo.redTicket","id":"after"})" << "\n";
  script << R"({"cmd":"prefs.get","key":"UserInfo.openid","id":"openid"})" << "\n";
  script << R"({"cmd":"find","path":"PopUpPanel/Reward/Bg/RewardTips/Down","id":"message"})" << "\n";
  script << R"({"cmd":"find","path":"PopUpPanel/Reward/Bg/RewardTips/NumParent/Num","id":"num"})" << "\n";
  script << R"({"cmd":"sdk.calls","id":"calls"})" << "\n";
  script << R"({"cmd":"quit"})" << "\n";
  const auto scriptFile = dir.path() / "withdraw.jsonl";
  std::ofstream(scriptFile) << script.str();

  testsupport::PuzzleRun qa = testsupport::runPuzzle("--headless --automation" + d + " < " + scriptFile.string());
  std::map<std::string, json> answers;
  std::istringstream lines(qa.out);
  for (std::string line; std::getline(lines, line);) {
    json a = json::parse(line, nullptr, false);
    if (a.is_object() && a.contains("id")) answers[a["id"].get<std::string>()] = a;
  }
  for (const char* id : {"before", "panel", "tap", "after", "openid", "message", "num", "calls"})
    ASSERT_TRUE(answers.count(id) && answers[id].value("ok", false)) << id << "\n" << qa.out;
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
