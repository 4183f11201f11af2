/*
 * Checks how the parsers split an SDK answer at '#' and when they refuse it, mostly with tables of
 * messages and expected fields. A refused message gives an empty optional, while a readable one
 * that reports failure still gives a reply, with success false. The tables keep these two outcomes
 * in separate columns.
 */
#include "game/sdk/WireMessages.h"

#include <gtest/gtest.h>

using namespace Zt::Wire;

TEST(WireMessages, ActionReplyKeepsHashesOfTheDescription) {
  // Success needs the code to be exactly "0", so "00" is routable but fails. A single '#' is
  // enough to route: "0#record_require" has an empty desc.
  struct Case {
    const char* message;
    bool routable;
    std::string code, action, desc;
    bool success;
  } cases[] = {
      {"0#get_user#a#b", true, "0", "get_user", "a#b", true},
      {"0#guest_login#{\"code\":200}", true, "0", "guest_login", "{\"code\":200}", true},
      {"1#bind_wx#{}", true, "1", "bind_wx", "{}", false},
      {"00#get_user#x", true, "00", "get_user", "x", false},
      {"0#record_require", true, "0", "record_require", "", true},
      {"0", false, "", "", "", false},
      {"", false, "", "", "", false},
  };
  for (const auto& c : cases) {
    auto r = ParseActionReply(c.message);
    ASSERT_EQ(r.has_value(), c.routable) << c.message;
    if (!r) continue;
    EXPECT_EQ(r->code, c.code);
    EXPECT_EQ(r->action, c.action);
    EXPECT_EQ(r->desc, c.desc);
    EXPECT_EQ(r->Success(), c.success);
  }
}

TEST(WireMessages, UserInfoReplyReadsTheJsonRecord) {
  auto ok = ParseUserInfoReply(
      R"({"openid":"o1","accesstoken":"t1","nickname":"Nick","headimgUrl":"http://h/1.png"}#true)");
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->success);
  EXPECT_EQ(ok->info.GetOpenId(), "o1");
  EXPECT_EQ(ok->info.GetAccessToken(), "t1");
  EXPECT_EQ(ok->info.GetNickName(), "Nick");
  EXPECT_EQ(ok->info.GetHeadImgUrl(), "http://h/1.png");

  // The flag follows the last '#', so "a#b" survives inside the nickname. A record without a flag
  // is still read but counts as failed, a nickname of the wrong type reads as empty, and text that
  // is not a JSON object is refused.
  struct Case {
    const char* message;
    bool parsed;
    bool success;
    std::string nickname;
  } cases[] = {
      {R"({"nickname":"a"}#false)", true, false, "a"},
      {R"({"nickname":"a"}#TRUE)", true, false, "a"},  // only the exact flag counts
      {R"({"nickname":"a"})", true, false, "a"},
      {R"({"nickname":5}#true)", true, true, ""},
      {R"({"nickname":"a#b"}#true)", true, true, "a#b"},
      {R"(not json#true)", false, false, ""},
      {R"([1,2]#true)", false, false, ""},
      {"", false, false, ""},
      {"#true", false, false, ""},
  };
  for (const auto& c : cases) {
    auto r = ParseUserInfoReply(c.message);
    ASSERT_EQ(r.has_value(), c.parsed) << c.message;
    if (!r) continue;
    EXPECT_EQ(r->success, c.success) << c.message;
    EXPECT_EQ(r->info.nickname, c.nickname) << c.message;
  }
}

TEST(WireMessages, PayCheckAndFlags) {
  auto pay = ParsePayCheckReply("3#order-1");
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->number, 3);
  EXPECT_EQ(pay->text, "order-1");
  EXPECT_FALSE(ParsePayCheckReply("x#order"));
  EXPECT_FALSE(ParsePayCheckReply("3"));

  // Flags and codes are compared as whole strings, with no trimming or change of case: "0 " is not
  // "0".
  EXPECT_TRUE(IsTrueFlag("true"));
  EXPECT_FALSE(IsTrueFlag("True"));
  EXPECT_FALSE(IsTrueFlag(""));
  EXPECT_TRUE(IsZeroCode("0"));
  EXPECT_FALSE(IsZeroCode("0 "));
}
