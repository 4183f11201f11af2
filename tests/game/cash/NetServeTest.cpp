// The cash account service: reply handling, the waiting callbacks, the
// requirement flags, the red-packet switch, malformed replies and the local
// sample mode.
#include <gtest/gtest.h>

#include "CashFixture.h"
#include "game/cash/TXConfigsJson.h"
#include "game/core/UserData.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

// Wraps data in a successful reply. Both arguments are pasted in unescaped: data must already be
// JSON, and message must not contain a double quote. For example, envelope("[1, 2]") gives code
// 200, message "ok" and the array as data.
std::string envelope(const std::string& data, const std::string& message = "ok") {
  return R"({"code": 200, "message": ")" + message + R"(", "data": )" + data + "}";
}

// Each tier asks for a different requirement type, so a flag that gets set can be traced to its
// tier. Only the second condition tier is live; the first has a total_num of 0.
const char* const kTwoTiers = R"({"withdrawHistory": [{"date": "2026-12-01 10:00:00", "amount": "0.30元", "desc": "提现成功"}],
  "withDrawConfig": {
    "conditionList": [
      {"amount": "0.30", "id": 1, "total_num": 0, "requires": [{"type": "video", "need": 2, "real": 0}]},
      {"amount": "1.00", "id": 2, "total_num": 1, "requires": [{"type": "pass", "need": 20, "real": 3}]}],
    "sevenList": [{"amount": "0.50", "id": 101, "requires": [{"type": "sign", "need": 1, "real": 0}]}],
    "lucklyList": [{"amount": "3.00", "id": 201, "requires": [{"type": "lottery", "need": 10, "real": 0}]}]}})";

// Most tests here place a callback in one of the service's waiting members and call the matching
// reply handler directly, which exercises the parsing without a round trip. The results collect in
// answers, in order.
class NetServeTest : public CashFixture {
 protected:
  NetServe& serve() { return *NetServe::This(); }
  std::vector<bool> answers;
  // The callback holds a pointer to the fixture and appends to answers, so a test can check both
  // the result and how often it was told.
  NetServe::Callback record() {
    return [this](bool ok) { answers.push_back(ok); };
  }
  bool anyFlag() const {
    return UserData::reallyTx_fenhongshen || UserData::reallyTx_lottery || UserData::reallyTx_pass ||
           UserData::reallyTx_redpass || UserData::reallyTx_sign || UserData::reallyTx_video;
  }
};

TEST_F(NetServeTest, ConfigurationReplaysTheListsAndSetsOnlyFlagsOfLiveConditionTiers) {
  serve().action_GeTxConditionInfo = record();
  serve().onGeTxConditionInfo(true, "get_withdraw_config", envelope(kTwoTiers));
  // Compared as a whole list: exactly one call, and it succeeded.
  ASSERT_EQ(answers, std::vector<bool>{true});
  const TXConfigsInfo& c = UserData::TXConfigsInfos;
  ASSERT_EQ(c.conditionList.size(), 2u);
  EXPECT_EQ(c.conditionList[1].Requires[0].real, 3);
  EXPECT_EQ(c.sevenList.size(), 1u);
  EXPECT_EQ(c.lucklyList.size(), 1u);
  ASSERT_EQ(c.withdrawHistory.size(), 1u);
  EXPECT_EQ(c.withdrawHistory[0], withdrawHistory("2026-12-01 10:00:00", "0.30元", "提现成功"));
  // Only the live condition tier's "pass" counts: not the used-up tier's
  // video, nor the seven-day and lucky tiers.
  EXPECT_TRUE(UserData::reallyTx_pass);
  EXPECT_FALSE(UserData::reallyTx_video);
  EXPECT_FALSE(UserData::reallyTx_sign);
  EXPECT_FALSE(UserData::reallyTx_lottery);

  // A later configuration without requirements clears no flag.
  serve().onGeTxConditionInfo(true, "get_withdraw_config",
                              envelope(R"({"withdrawHistory": [], "withDrawConfig": {"conditionList": [],
                                          "sevenList": [], "lucklyList": []}})"));
  // The lists are replaced even by empty ones, whereas the flag raised by the earlier
  // configuration stays up.
  EXPECT_TRUE(UserData::TXConfigsInfos.conditionList.empty());
  EXPECT_TRUE(UserData::reallyTx_pass);
}

// Works on the tier reader alone. An empty object inside requires still counts as one requirement,
// filled with the record's defaults.
TEST_F(NetServeTest, MissingTierKeysTakeTheRecordDefaults) {
  auto tier = TXConfigsJson::ReadTier(engine::codec::Json::parse(R"({"requires": [{}]})"));
  ASSERT_TRUE(tier);
  amountList expected;
  expected.Requires.push_back(requires_{});
  // Comparing whole records covers each member that the record's equality looks at; the lines
  // below pin some of the default values themselves.
  EXPECT_EQ(*tier, expected);
  EXPECT_EQ(tier->amount, "0.3");
  EXPECT_EQ(tier->mark, "签到一天");
  EXPECT_EQ(tier->Requires[0].txt, "看10个视频");
  EXPECT_EQ(tier->Requires[0].type, "sign");
  // A member of the wrong kind keeps its default as a missing one does.
  auto odd = TXConfigsJson::ReadTier(engine::codec::Json::parse(R"({"total_num": "many", "id": 7})"));
  ASSERT_TRUE(odd);
  // "many" is no number, so total_num falls back to 1, while the id beside it is still read: one
  // odd value does not reject the tier.
  EXPECT_EQ(odd->total_num, 1);
  EXPECT_EQ(odd->id, 7);
}

TEST_F(NetServeTest, AFailedWithdrawalHandsOverTheMessageAndKeepsTheConfiguration) {
  serve().onGeTxConditionInfo(true, "get_withdraw_config", envelope(kTwoTiers));
  // A copy, not a reference, so the final comparison is against the lists as they were before the
  // withdrawal.
  const auto before = UserData::TXConfigsInfos.conditionList;
  std::vector<std::pair<bool, std::string>> told;
  serve().action_CumulativeTx = [&](bool ok, const std::string& text) { told.emplace_back(ok, text); };
  // The call is reported as failed, yet its body is still parsed, because the server's message is
  // what the caller is to be told.
  serve().onCumulativeTx(false, "require_withdraw", R"({"code": 403, "message": "未达到提现条件：通关20关", "data": {}})");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_FALSE(told[0].first);
  EXPECT_EQ(told[0].second, "未达到提现条件：通关20关");
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList, before);
}

// There is a single waiting callback for this kind of call. The second request overwrites the
// first one's callback before either reply comes, so both replies go to the second caller: 0 and
// 2. An answer therefore does not use up the callback.
TEST_F(NetServeTest, OverlappingCallsBothAnswerTheNewerCaller) {
  loginAndConfigure();
  int first = 0, second = 0;
  serve().GeTxConditionInfo([&](bool) { ++first; });
  serve().GeTxConditionInfo([&](bool) { ++second; });
  settle();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

// The text must be an integer as a whole: "1.5" is off although it begins with 1. Surrounding
// blanks are accepted, so " 7 " is on.
TEST_F(NetServeTest, RedPacketSwitchIsOnOnlyForAPositiveInteger) {
  struct Case {
    const char* text;
    bool on;
  };
  for (const Case& c : {Case{"", false}, Case{"0", false}, Case{"-3", false}, Case{"abc", false}, Case{"1.5", false},
                        Case{"1", true}, Case{"42", true}, Case{" 7 ", true}}) {
    sdk().setRedPacketSwitch(c.text);
    EXPECT_EQ(NetServe::getRedPacketSwitch(), c.on) << '"' << c.text << '"';
  }
}

TEST_F(NetServeTest, AnAccountReplyWithoutANicknameKeepsTheStoredOne) {
  // The reply below has no nickname member; this value must survive while the other account fields
  // are overwritten.
  UserData::userInfo.nickName = "老玩家";
  serve().action_Login = record();
  serve().onLogin(true, "guest_login",
                  envelope(R"({"apiToken": "t0k3n", "head": "http://h/1.png", "isNew": "0", "openid": "o1",
                              "userType": "wx", "userid": "100009"})"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(std::string(UserData::userInfo.nickName), "老玩家");
  EXPECT_EQ(std::string(UserData::userInfo.userid), "100009");
  EXPECT_EQ(std::string(UserData::userInfo.apiToken), "t0k3n");
  EXPECT_EQ(std::string(UserData::userInfo.isNew), "0");
  EXPECT_EQ(std::string(UserData::userInfo.head), "http://h/1.png");
  // The reply's open id and account kind are not taken.
  EXPECT_EQ(std::string(UserData::openid), "");
}

// Replies that should be JSON but are not, or lack what the handler reads:
// a failed call with an error line, nothing changed.
TEST_F(NetServeTest, MalformedRepliesAreFailedCallsThatChangeNothing) {
  // Sets up a known state, with two tiers, one history entry, a user id and a token, that each
  // case below must leave as it is.
  serve().onGeTxConditionInfo(true, "get_withdraw_config", envelope(kTwoTiers));
  UserData::userInfo.userid = "100001";
  UserData::userInfo.apiToken = "keep";
  const auto lists = UserData::TXConfigsInfos.conditionList;
  const auto history = UserData::TXConfigsInfos.withdrawHistory;

  using Handler = void (NetServe::*)(bool, const std::string&, const std::string&);
  // Pairs a handler with the callback member it answers, both as member pointers, so that one loop
  // can drive different handlers.
  struct Case {
    const char* what;
    Handler handler;
    NetServe::Callback NetServe::*waiting;
    std::string reply;
  };
  // The cases go from text that is no JSON down to a fault nested in one tier. A requires member
  // that is a string fails the whole configuration, unlike a scalar of the wrong kind, which
  // merely takes its default.
  const Case cases[] = {
      {"login, not JSON", &NetServe::onLogin, &NetServe::action_Login, "<html>502 Bad Gateway</html>"},
      {"login, no data", &NetServe::onLogin, &NetServe::action_Login, R"({"code": 200, "message": "ok"})"},
      {"login, no userid", &NetServe::onLogin, &NetServe::action_Login, envelope(R"({"apiToken": "x"})")},
      {"user info, data not an object", &NetServe::onGetUserInfo, &NetServe::action_GetUserInfo, envelope("[1, 2]")},
      {"user info, cut short", &NetServe::onGetUserInfo, &NetServe::action_GetUserInfo,
       R"({"code": 200, "data": {"userid": "9", "apiTok)"},
      {"bind, not JSON", &NetServe::onBindWX, &NetServe::action_BindWX, ""},
      {"bind, no message", &NetServe::onBindWX, &NetServe::action_BindWX, R"({"code": 200, "data": {}})"},
      {"upload, no lists", &NetServe::onUpLoadingCumulativeNumber, &NetServe::action_UpLoadingCumulativeNumber,
       envelope(R"({"conditionList": []})")},
      {"upload, a tier not an object", &NetServe::onUpLoadingCumulativeNumber,
       &NetServe::action_UpLoadingCumulativeNumber,
       envelope(R"({"conditionList": [3], "sevenList": [], "lucklyList": []})")},
      {"configuration, no history", &NetServe::onGeTxConditionInfo, &NetServe::action_GeTxConditionInfo,
       envelope(R"({"withDrawConfig": {"conditionList": [], "sevenList": [], "lucklyList": []}})")},
      {"configuration, requires not a list", &NetServe::onGeTxConditionInfo, &NetServe::action_GeTxConditionInfo,
       envelope(R"({"withdrawHistory": [], "withDrawConfig": {"conditionList": [{"requires": "pass"}],
                  "sevenList": [], "lucklyList": []}})")},
      {"configuration, null", &NetServe::onGeTxConditionInfo, &NetServe::action_GeTxConditionInfo, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the check below demands exactly one answer, a failure. The
    // handlers are told the call succeeded, which leaves the reply's content as the only cause.
    answers.clear();
    serve().*c.waiting = record();
    // A new capture per case, so an earlier case's error line cannot satisfy the check.
    LogCapture log;
    (serve().*c.handler)(true, "", c.reply);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.has("taken as a failed call", engine::log::Level::Error));
    EXPECT_EQ(UserData::TXConfigsInfos.conditionList, lists);
    EXPECT_EQ(UserData::TXConfigsInfos.withdrawHistory, history);
    EXPECT_EQ(std::string(UserData::userInfo.userid), "100001");
    EXPECT_EQ(std::string(UserData::userInfo.apiToken), "keep");
  }

  // A granted withdrawal whose reply lacks its message tells the caller a failure.
  std::vector<std::pair<bool, std::string>> told;
  // Tested outside the table because this callback also takes a text.
  serve().action_CumulativeTx = [&](bool ok, const std::string& text) { told.emplace_back(ok, text); };
  // The lists in this reply are empty, so storing them before the reply is found unusable would
  // break the last check, which expects the two tiers.
  serve().onCumulativeTx(true, "require_withdraw",
                         envelope(R"({"withdrawHistory": [], "withdrawSucc": true, "withDrawConfig": {
                                     "conditionList": [], "sevenList": [], "lucklyList": []}})"));
  serve().onCumulativeTx(true, "require_withdraw", "{oops");
  ASSERT_EQ(told.size(), 2u);
  // Only the presence of a text is required, so its wording may change freely.
  for (auto& [ok, text] : told) {
    EXPECT_FALSE(ok);
    EXPECT_FALSE(text.empty());
  }
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList, lists);
}

// The failed call still carries a readable message. The tip is observed through the line it leaves
// in the log, so no page has to be open.
TEST_F(NetServeTest, AFailedBindShowsTheServersMessageAsATip) {
  LogCapture log;
  serve().action_BindWX = record();
  serve().onBindWX(false, "bind_wx", R"({"code": 409, "message": "该微信已绑定其他账号", "data": {}})");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.has("ShowTips: 该微信已绑定其他账号"));
}

TEST_F(NetServeTest, LocalSampleModeAnswersAtOnceWithoutTheSdk) {
  // Set before the first call, since it decides whether the calls below reach the SDK.
  NetServe::_local = true;
  const size_t callsBefore = sdk().callCount();
  serve().Login(record());
  serve().GeTxConditionInfo(record());
  serve().UpLoadingCumulativeNumber("pass", record());
  serve().BindWX("o", "secret", "n", "", record());
  std::string withdrawn;
  // The withdrawal callback has a second parameter, so record() does not fit; it adds its result
  // to the same list, which makes five.
  serve().CumulativeTx("1", "wx", 0.3f, [&](bool ok, const std::string& text) {
    answers.push_back(ok);
    withdrawn = text;
  });
  // No frames run before this check, so the callbacks must have been called inside the calls
  // themselves. The extra parentheses keep the commas in the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_FALSE(std::string(UserData::userInfo.userid).empty());
  EXPECT_FALSE(UserData::TXConfigsInfos.conditionList.empty());
  EXPECT_EQ(UserData::TXConfigsInfos.withdrawHistory.size(), 1u);
  EXPECT_FALSE(withdrawn.empty());
  EXPECT_EQ(sdk().callCount(), callsBefore);
}

}  // namespace
