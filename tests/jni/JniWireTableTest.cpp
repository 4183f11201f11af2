// Every operation of the bridge's wire table, made through the game's
// managers with the JNI side behind the bridge, as the Java bridge class
// received it: method, JNI signature (so the right overload) and arguments;
// and the typed results the managers read back from Java.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "JniFixture.h"

using engine::native::StringMap;

namespace {
class JniWireTable : public JniFixture {};

// One line of the table. The test runs `call`, then looks for `expected` as a whole line among the
// calls Java recorded; `operation` only names the row when that fails.
struct Row {
  const char* operation;
  std::function<void()> call;
  const char* expected;  // name + signature, a tab, the arguments joined by "|"
};
}  // namespace

// Each row makes one manager call and then empties Java's record, so what is compared belongs to
// that row alone. A new bridge operation is covered by adding a row.
TEST_F(JniWireTable, EveryOperationReachesItsJavaMethodWithItsSignatureAndArguments) {
  auto* ad = Zt::ADManager::Instance();
  auto* core = Zt::CoreManager::Instance();
  auto* cash = Zt::NetCashManager::Instance();
  auto* pay = Zt::PayManager::Instance();
  auto* social = Zt::SocialManager::Instance();
  auto* tj = Zt::TjManager::Instance();
  auto* xyx = Zt::XyxManager::Instance();
  // Drops anything recorded while the managers were fetched, so it cannot count towards the first
  // row.
  takeCalls();
  // Captures nothing on purpose: replies are not waited for here, and those still under way are
  // delivered in TearDown, after this test's locals are gone.
  auto noReply = [](bool, const std::string&, const std::string&) {};
  // Put in as level_id, a, but the row that sends it expects {a=1, level_id=12}: the recorded text
  // lists a map's entries in key order.
  const StringMap attrs{{"level_id", "12"}, {"a", "1"}};
  // The lambdas hold the managers and attrs by reference, so the rows are good only inside this
  // test. Overloads are told apart by signature: OpenAd with a rectangle must arrive as openYsAd
  // with four ints (IIII), while OpenYsAd arrives with five (IIIII), the last being a 1 that the
  // caller did not pass. A method without arguments still has the tab after its signature, with
  // nothing behind it.
  const Row rows[] = {
      {"ADManager.OpenAd", [&] { ad->OpenAd("extra_win", [](Zt::ADResult, const Zt::ADParam*) {}); },
       "openAd(Ljava/lang/String;)V\textra_win"},
      {"ADManager.OpenAd(rect)", [&] { ad->OpenAd("load_msg", 100, 200, 10, 20); },
       "openYsAd(Ljava/lang/String;IIII)V\tload_msg|100|200|10|20"},
      {"ADManager.OpenYsAd", [&] { ad->OpenYsAd("Hutui", 100, 200, 10, 20); },
       "openYsAd(Ljava/lang/String;IIIII)V\tHutui|100|200|10|20|1"},
      {"ADManager.CloseAd", [&] { ad->CloseAd("banner"); }, "closeAd(Ljava/lang/String;)V\tbanner"},
      {"ADManager.IsAdReady", [&] { ad->IsAdReady("gold_mfzs"); }, "isAdReady(Ljava/lang/String;)Z\tgold_mfzs"},
      {"ADManager.IsAdBeOpenInLevel", [&] { ad->IsAdBeOpenInLevel("game_in", 7); },
       "isAdBeOpenInLevel(Ljava/lang/String;I)Z\tgame_in|7"},
      {"ADManager.GetAdPositionParam", [&] { ad->GetAdPositionParam("game_in", "p"); },
       "getAdPositionParam(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;\tgame_in|p"},
      {"ADManager.IsAdTypeExist", [&] { ad->IsAdTypeExist("game_in"); },
       "isAdTypeExist(Ljava/lang/String;)Z\tgame_in"},
      {"ADManager.GetVideoLimitOpenNum", [&] { ad->GetVideoLimitOpenNum(); }, "getVideoLimitOpenNum()I\t"},
      {"CoreManager.GetPrjid", [&] { core->GetPrjid(); }, "getPrjid()Ljava/lang/String;\t"},
      {"CoreManager.GetAppid", [&] { core->GetAppid(); }, "getAppid()Ljava/lang/String;\t"},
      {"CoreManager.GetLsn", [&] { core->GetLsn(); }, "getLsn()Ljava/lang/String;\t"},
      {"CoreManager.GetImei", [&] { core->GetImei(); }, "getImei()Ljava/lang/String;\t"},
      {"CoreManager.GetNetState", [&] { core->GetNetState(); }, "getNetState()I\t"},
      {"CoreManager.GetCustomSwitch", [&] { core->GetRedPacketSwitch(); },
       "getCustomSwitch(Ljava/lang/String;)Ljava/lang/String;\tredpacket"},
      {"CoreManager.OpenPrivacyPolicy", [&] { core->OpenPrivacyPolicy(); }, "openPrivacyPolicy()V\t"},
      {"CoreManager.OpenDialogWeb", [&] { core->OpenDialogWeb("https://example.com/tx", "提现说明"); },
       "openDialogWeb(Ljava/lang/String;Ljava/lang/String;)V\thttps://example.com/tx|提现说明"},
      {"NetCashManager.NetCashLogin", [&] { cash->NetCashLogin(noReply); }, "netCashLogin()V\t"},
      {"NetCashManager.NetCashGetUserInfo", [&] { cash->NetCashGetUserInfo("100001", "tok", noReply); },
       "netCashGetUserInfo(Ljava/lang/String;Ljava/lang/String;)V\t100001|tok"},
      {"NetCashManager.NetCashBindWX", [&] { cash->NetCashBindWX("o1", "at", "nick", "http://h", noReply); },
       "netCashBindWX(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V\to1|at|nick|http://h"},
      {"NetCashManager.NetCashRecordRequire", [&] { cash->NetCashRecordRequire("pass", noReply); },
       "netCashGetRecordRequire(Ljava/lang/String;)V\tpass"},
      {"NetCashManager.NetCashWithDrawConfig", [&] { cash->NetCashWithDrawConfig(noReply); },
       "netCashGetWithDrawConfig()V\t"},
      {"NetCashManager.NetCashRequireWithDraw", [&] { cash->NetCashRequireWithDraw("1", "wx", 0.3f, noReply); },
       "netCashGetRequireWithDraw(Ljava/lang/String;Ljava/lang/String;F)V\t1|wx|0.3"},
      {"PayManager.IsSupportExit", [&] { pay->IsSupportExit(); }, "isSupportExit()Z\t"},
      {"PayManager.OpenExitGame", [&] { pay->OpenExitGame(); }, "openExitGame()V\t"},
      {"SocialManager.GetUserInfo", [&] { social->GetUserInfo(1, [](bool, const Zt::SocialUserInfo&) {}); },
       "getUserInfo(I)V\t1"},
      {"TjManager.TJCustomEvent(id)", [&] { tj->TJCustomEvent("level_success"); },
       "TJCustomEvent(Ljava/lang/String;)V\tlevel_success"},
      {"TjManager.TJCustomEvent(id,label)", [&] { tj->TJCustomEvent("level_enter", "level_id"); },
       "TJCustomEvent(Ljava/lang/String;Ljava/lang/String;)V\tlevel_enter|level_id"},
      {"TjManager.TJCustomEvent(id,map)", [&] { tj->TJCustomEvent("level_enter", attrs); },
       "TJCustomEvent(Ljava/lang/String;Ljava/util/HashMap;)V\tlevel_enter|{a=1, level_id=12}"},
      {"XyxManager.Exposure", [&] { xyx->Exposure("l", "s"); },
       "exposure(Ljava/lang/String;Ljava/lang/String;)V\tl|s"},
      {"XyxManager.XyxAdClickExposure", [&] { xyx->XyxAdClickExposure(true, "ad7"); },
       "xyxAdClickExposure(ZLjava/lang/String;)V\ttrue|ad7"},
      {"XyxManager.OpenMiniProgram", [&] { xyx->OpenMiniProgram("gh_1", "/p"); },
       "openMiniProgram(Ljava/lang/String;Ljava/lang/String;)V\tgh_1|/p"},
      {"XyxManager.DownloadApp", [&] { xyx->DownloadApp("https://d"); },
       "downloadApp(Ljava/lang/String;)V\thttps://d"},
  };
  // Exactly one line must match, so a call made twice fails as well as one not made. Other calls a
  // manager makes on the way are let through, because only lines equal to `expected` are counted.
  for (const auto& row : rows) {
    row.call();
    auto calls = takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), row.expected), 1)
        << row.operation << " made:\n" << ::testing::PrintToString(calls);
  }
}

// Reads the default answers first, which SetUp's reset put back, then changes some of them and
// reads again, so a result that was fixed or remembered on the C++ side would show.
TEST_F(JniWireTable, TheManagersReadJavasTypedResults) {
  auto* ad = Zt::ADManager::Instance();
  auto* core = Zt::CoreManager::Instance();
  EXPECT_TRUE(ad->IsAdReady("gold_mfzs"));
  EXPECT_EQ(ad->GetVideoLimitOpenNum(), 5);
  EXPECT_EQ(core->GetImei(), "860000000000017");
  EXPECT_EQ(core->GetNetState(), 1);
  EXPECT_EQ(core->GetRedPacketSwitch(), "1");
  EXPECT_TRUE(Zt::PayManager::Instance()->IsSupportExit());

  // Answers are set as text whatever the method returns; "false" must come back as a bool and "0"
  // as an int.
  setAnswer("isAdReady", "false");
  setAnswer("getNetState", "0");
  // The lowest 32-bit int, to show that the sign and the full width survive the way back.
  setAnswer("getVideoLimitOpenNum", "-2147483648");
  setAnswer("getPrjid", "");
  EXPECT_FALSE(ad->IsAdReady("gold_mfzs"));
  EXPECT_EQ(core->GetNetState(), 0);
  // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would not be
  // an int literal.
  EXPECT_EQ(ad->GetVideoLimitOpenNum(), -2147483647 - 1);
  EXPECT_EQ(core->GetPrjid(), "");
  // A video that is not ready is not opened.
  Zt::ADResult seen = Zt::ADResult::Success;
  // isAdReady still answers "false" from above. The callback has to run inside OpenAd, since no
  // frame is run before `seen` is checked; it starts as Success so that an uncalled callback fails
  // the test.
  ad->OpenAd("gold_mfzs", [&](Zt::ADResult r, const Zt::ADParam*) { seen = r; });
  EXPECT_EQ(seen, Zt::ADResult::NotReady);
  // Nothing was taken from the record earlier in this test, so this covers all its calls. The
  // isAdReady and getter calls are in there too, hence the search by prefix.
  auto calls = takeCalls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.starts_with("openAd"); }), 0);
}
