/*
 * Runs the cash service against a small ladder and a state file in a scratch folder, and checks
 * its JSON replies. The tests follow a user's path: a guest login opens the session, recorded
 * progress raises the requirement counts, a WeChat account is bound, and only then is a withdrawal
 * granted. Services opened within one test share the folder's file, so opening another one stands
 * for a server restart or a second device. Time comes from a string the tests set.
 */
#include "sandbox/cash/CashService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "support/ScratchDir.h"

using nlohmann::json;
using sandbox::CashService;
using sandbox::CashTiers;

namespace {

// The tests rest on these numbers: tier 1 can be withdrawn once and needs 2 passes; tier 2 needs 3
// passes and 1 video.
const char* kLadder = R"({
  "conditionList": [
    {"id": 1, "amount": "0.30", "total_num": 1,
     "requires": [{"type": "pass", "need": 2, "txt": "通关2关", "name": "闯关"}]},
    {"id": 2, "amount": "1.00", "total_num": 2,
     "requires": [{"type": "pass", "need": 3, "txt": "通关3关", "name": "闯关"},
                  {"type": "video", "need": 1, "txt": "看1个视频", "name": "视频"}]}
  ],
  "sevenList": [{"id": 101, "amount": "0.50", "requires": [{"type": "sign", "need": 1}]}],
  "lucklyList": []
})";

}  // namespace

class CashServiceTest : public ::testing::Test {
 protected:
  // Each call makes a new service on the same file. The clock is read through `this` whenever the
  // service asks, so changing `clock` also reaches a service that is already open, and no service
  // may outlive the fixture. kLadder has to parse, as the result is dereferenced unchecked.
  std::unique_ptr<CashService> open(const std::string& device = "imei-1") {
    return std::make_unique<CashService>(dir.path() / CashService::DbFileName(), *CashTiers::FromJson(kLadder),
                                         device, [this] { return clock; });
  }
  static json body(const sandbox::CashReply& r) { return json::parse(r.desc); }
  // Gives a null value when no tier has the id. `lists` must hold a conditionList: on a const
  // json, operator[] does not add a missing key, and reading one is undefined.
  static json tier(const json& lists, int id) {
    for (const auto& t : lists["conditionList"]) if (t["id"] == id) return t;
    return {};
  }

  testsupport::ScratchDir dir;
  std::string clock = "2026-03-01 10:00:00";
};

TEST_F(CashServiceTest, GuestLoginAnswersTheAccountInTheReplyShape) {
  auto svc = open();
  auto first = svc->GuestLogin();
  ASSERT_TRUE(first.ok);
  auto j = body(first);
  EXPECT_EQ(j["code"], 200);
  EXPECT_EQ(j["message"], "ok");
  // Every value is a string, flags included: isNew is "1", not 1 or true.
  for (const char* key : {"apiToken", "head", "isNew", "nickName", "openid", "userType", "userid"}) {
    ASSERT_TRUE(j["data"].contains(key)) << key;
    EXPECT_TRUE(j["data"][key].is_string()) << key;
  }
  EXPECT_EQ(j["data"]["isNew"], "1");
  EXPECT_FALSE(j["data"]["apiToken"].get<std::string>().empty());

  // The same device logs in to the same account, no longer new, with a fresh token.
  auto again = body(svc->GuestLogin());
  EXPECT_EQ(again["data"]["userid"], j["data"]["userid"]);
  EXPECT_EQ(again["data"]["isNew"], "0");
  EXPECT_NE(again["data"]["apiToken"], j["data"]["apiToken"]);
}

TEST_F(CashServiceTest, UserLookupChecksIdAndToken) {
  auto svc = open();
  auto login = body(svc->GuestLogin())["data"];
  std::string id = login["userid"], token = login["apiToken"];
  // Only the right id together with its own token is accepted; a changed token, an empty one and
  // an unknown id are each refused with a message.
  struct Case {
    std::string id, token;
    bool ok;
  } cases[] = {{id, token, true}, {id, token + "x", false}, {id, "", false}, {"nobody", token, false}};
  for (const auto& c : cases) {
    auto r = svc->GetUser(c.id, c.token);
    EXPECT_EQ(r.ok, c.ok) << c.id << " " << c.token;
    if (r.ok) EXPECT_EQ(body(r)["data"]["userid"], id);
    else EXPECT_FALSE(body(r)["message"].get<std::string>().empty());
  }
  // Account and token survive a restart of the server; the token is not stored in clear.
  svc.reset();
  // The first service is gone by now, so the account can only come from the file.
  EXPECT_TRUE(open()->GetUser(id, token).ok);
}

TEST_F(CashServiceTest, ProgressRaisesTheRealCountOfThatRequirementOnly) {
  auto svc = open();
  EXPECT_FALSE(svc->RecordRequire("pass").ok);  // no session yet
  svc->GuestLogin();
  auto r = body(svc->RecordRequire("pass"));
  for (const char* key : {"conditionList", "sevenList", "lucklyList"}) EXPECT_TRUE(r["data"][key].is_array());
  auto t2 = tier(r["data"], 2);
  // In tier 2, entry 0 is "pass" and entry 1 is "video"; recording a pass must leave the video
  // count at 0.
  EXPECT_EQ(t2["requires"][0]["real"], 1);
  EXPECT_EQ(t2["requires"][1]["real"], 0);
  for (int i = 0; i < 5; ++i) r = body(svc->RecordRequire("pass"));
  // Six passes are recorded by now, one above and five in the loop, but tier 2 needs 3, so 3 is
  // shown.
  EXPECT_EQ(tier(r["data"], 2)["requires"][0]["real"], 3);  // shown up to the need
  // No requirement in the ladder has this type.
  EXPECT_FALSE(svc->RecordRequire("dance").ok);
}

TEST_F(CashServiceTest, ConfigurationHasTheTierShapeAndTheSignDay) {
  auto svc = open();
  svc->GuestLogin();
  auto j = body(svc->WithDrawConfig());
  EXPECT_TRUE(j["data"]["withdrawHistory"].is_array());
  auto lists = j["data"]["withDrawConfig"];
  auto t1 = tier(lists, 1);
  for (const char* key : {"amount", "grade", "total_num", "isWithdraw", "day_num", "id", "type", "isActive",
                          "mark", "desc", "requires"}) {
    EXPECT_TRUE(t1.contains(key)) << key;
  }
  EXPECT_EQ(t1["amount"], "0.30");
  // kLadder gives neither a type nor a grade, so both are filled in: "condition" for a tier of
  // conditionList, and grade 2 for the second tier.
  EXPECT_EQ(t1["type"], "condition");
  EXPECT_EQ(tier(lists, 2)["grade"], 2);
  EXPECT_EQ(lists["sevenList"][0]["requires"][0]["real"], 1);  // the login signed in today
}

// Lifts one obstacle at a time, so each refusal text also shows the order of the checks: binding
// comes before the requirements.
TEST_F(CashServiceTest, WithdrawalIsRefusedUntilBoundAndRequirementsMetThenGranted) {
  auto svc = open();
  svc->GuestLogin();
  auto refusal = [&](const char* drawId, const char* type, float amount) {
    auto r = svc->RequireWithDraw(drawId, type, amount);
    EXPECT_FALSE(r.ok);
    return body(r)["message"].get<std::string>();
  };
  EXPECT_EQ(refusal("1", "wx", 0.3f), "请先绑定微信");
  ASSERT_TRUE(svc->BindWX("oOpenId0123456789012345678901", "tok1234567", "Nick", "http://h").ok);
  EXPECT_EQ(refusal("1", "wx", 0.3f), "未达到提现条件：通关2关");
  EXPECT_EQ(refusal("9", "wx", 0.3f), "提现档位不存在");
  // An id that is no number gets the same answer as an unknown one.
  EXPECT_EQ(refusal("x1", "wx", 0.3f), "提现档位不存在");
  svc->RecordRequire("pass");
  svc->RecordRequire("pass");
  // Two passes now meet tier 1, so what is left to refuse is the amount: 1.00 asked where the tier
  // pays 0.30.
  EXPECT_EQ(refusal("1", "wx", 1.0f), "提现金额有误");

  // Moved on five minutes so that the history entry must carry the time of the grant, not that of
  // the login.
  clock = "2026-03-01 10:05:00";
  auto granted = svc->RequireWithDraw("1", "wx", 0.3f);
  ASSERT_TRUE(granted.ok) << granted.desc;
  auto d = body(granted)["data"];
  EXPECT_EQ(d["withdrawSucc"], true);
  EXPECT_FALSE(d["withdrawMessage"].get<std::string>().empty());
  // The tier's single withdrawal is spent: 1 - 1 = 0.
  EXPECT_EQ(tier(d["withDrawConfig"], 1)["total_num"], 0);
  ASSERT_EQ(d["withdrawHistory"].size(), 1u);
  EXPECT_EQ(d["withdrawHistory"][0], (json{{"date", "2026-03-01 10:05:00"}, {"amount", "0.30元"}, {"desc", "提现成功"}}));

  EXPECT_EQ(refusal("1", "wx", 0.3f), "该档位提现次数已用完");
  // Used-up state and history are kept across restarts.
  svc = open();
  svc->GuestLogin();
  auto cfg = body(svc->WithDrawConfig())["data"];
  EXPECT_EQ(tier(cfg["withDrawConfig"], 1)["total_num"], 0);
  EXPECT_EQ(cfg["withdrawHistory"].size(), 1u);
}

TEST_F(CashServiceTest, OneWeChatAccountBindsOneUser) {
  auto a = open("imei-a");
  a->GuestLogin();
  ASSERT_TRUE(a->BindWX("oSame", "token", "A", "").ok);
  // Both services are open on the same file at once, so b has to see the binding that a made.
  auto b = open("imei-b");
  EXPECT_FALSE(b->BindWX("oSame", "token", "B", "").ok);  // no session
  b->GuestLogin();
  auto r = b->BindWX("oSame", "token", "B", "");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(body(r)["message"], "该微信已绑定其他账号");
  EXPECT_TRUE(a->BindWX("oSame", "token", "A2", "").ok);  // rebinding the own account is fine
  // Logging in as a guest again returns the bound account with its latest nickname; binding does
  // not start a new one.
  auto user = body(a->GuestLogin())["data"];
  EXPECT_EQ(user["nickName"], "A2");
  EXPECT_EQ(user["userType"], "wx");
  EXPECT_EQ(user["openid"], "oSame");
}

TEST_F(CashServiceTest, ADamagedStateFileIsSetAsideAndTheServiceAnswersAgain) {
  const auto file = dir.path() / CashService::DbFileName();
  {
    std::ofstream out(file, std::ios::binary);
    // The words a SQLite file starts with, then 4096 filler bytes: neither an empty file nor a
    // usable database.
    out << "SQLite format 3" << std::string(4096, '\x5a');
  }
  auto svc = open();
  EXPECT_TRUE(svc->GuestLogin().ok);
  // Counts the set-aside database only; a "-wal" side file set aside with it would otherwise make
  // this 2.
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".damaged-") != std::string::npos &&
        e.path().filename().string().find("-wal") == std::string::npos)
      ++kept;
  EXPECT_EQ(kept, 1) << "the damaged file is kept, not deleted";
}
