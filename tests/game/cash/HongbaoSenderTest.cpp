// The game's side of the red-packet protocol against the sandbox server,
// over real HTTP on loopback.
#include "game/cash/HongbaoSender.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/codec/Md5.h"
#include "game/cash/BalanceReport.h"
#include "game/core/UserData.h"
#include "sandbox/desktop/DesktopSdkConfig.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/RedPacketSandbox.h"
#include "support/SelfSignedTlsServer.h"

namespace {

using testsupport::frameUntil;
using Level = engine::log::Level;

// Runs each test against a red-packet server inside the test process, so both ends can be checked:
// what the server kept, and what the game's callbacks and log received.
class HongbaoSenderTest : public testsupport::GameHarness {
 protected:
  // The sandbox starts once the harness is up. From then on the game is pointed at it, which is
  // why tests can send without configuring an address first.
  void SetUp() override {
    GameHarness::SetUp();
    sandbox_ = std::make_unique<testsupport::InProcessRedPacket>();
  }
  // The reverse of SetUp: the server goes while the harness is still there.
  void TearDown() override {
    sandbox_.reset();
    GameHarness::TearDown();
  }
  sandbox::RedPacketServer& server() { return sandbox_->server(); }
  const sandbox::RedPacketKeys& keys() { return sandbox_->keys; }
  // The position of the first line containing part at or after `from`, or -1.
  int lineOf(const std::string& part, int from = 0) {
    for (int i = from; i < int(log.lines().size()); ++i)
      if (log.lines()[i].text.find(part) != std::string::npos) return i;
    return -1;
  }

  // Compares whole lines. A search for part of a line would also count the failure line, which
  // begins with the same words.
  int exactLines(const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text == text;
    return n;
  }

  std::unique_ptr<testsupport::InProcessRedPacket> sandbox_;
  sandbox::DesktopSdkConfig device;
  testsupport::LogCapture log;
};

// A port nothing listens on.
int closedPort() {
  // Starting the server gives it a free port; once it is stopped, a connection to that port is
  // refused.
  sandbox::LoopbackHttp probe;
  probe.start();
  int port = probe.port();
  probe.stop();
  return port;
}

TEST_F(HongbaoSenderTest, BalanceReportSendsHundredthsOfAYuanSignedWithTheConfiguredKey) {
  UserData::redTicket = 12345;
  BalanceReport::Send();
  // The send returns before the answer, so the test runs frames until the exchange's last log line
  // appears, and only then looks at the server.
  ASSERT_TRUE(frameUntil([&] { return log.has("发送的数据接收到了响应: 处理完成"); }));
  auto kept = server().balanceOf(device.imei);
  ASSERT_TRUE(kept);
  // 12345 in the game's unit is reported as 123; the fraction is cut off.
  EXPECT_EQ(kept->redBalance, 123);
  EXPECT_EQ(kept->reports, 1);

  // Built here from its pieces rather than read from the request, so that a wrong order or key in
  // the game cannot confirm itself.
  std::string sign =
      engine::codec::md5Hex(device.lsn + device.appid + device.prjid + device.imei + "123" + "0" + keys().requestKey);
  std::string json = R"({"pid":")" + device.prjid + R"(","lsn":")" + device.lsn + R"(","appid":")" + device.appid +
                     R"(","imei":")" + device.imei + R"(","redBalance":123,"videoNums":0,"sign":")" + sign + R"("})";
  // The exchange's log lines, in order; the asynchronous form logs the JSON alone.
  int at = lineOf(json);
  ASSERT_GE(at, 0);
  EXPECT_EQ(log.lines()[at].text, json);
  // Each search starts one line after the previous hit, so the lines must come in this order. The
  // step also matters because some texts are the beginning of later ones: without it one line
  // could satisfy two entries.
  for (const std::string& next : {"SendToServer " + sandbox_->origin() + "/diamondtotalpoint/v4",
                                  std::string("写入数据"), std::string("发送的数据接收到了响应"),
                                  std::string("发送的数据接收到了响应: {"), std::string("发送的数据接收到了响应: 处理完成")}) {
    int found = lineOf(next, at + 1);
    ASSERT_GT(found, at) << next;
    at = found;
  }
  // No key in any line.
  for (const auto& l : log.lines()) {
    EXPECT_EQ(l.text.find(keys().requestKey), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find(keys().responseKey), std::string::npos) << l.text;
  }
}

TEST_F(HongbaoSenderTest, BlockingSendVerifiesTheSignedBalanceReplyBeforeItReturns) {
  int ok = 0, failed = 0;
  AmountResponse got;
  // The higher balance goes first, so that the last balance (120) and the highest one (300) differ
  // in the second reply.
  for (int balance : {300, 120}) {
    AmountRequest r;
    r.redBalance = balance;
    HongbaoSender::SendToServer<AmountRequest>(
        r, [&](AmountResponse& reply) { ++ok, got = reply; }, [&](AmountResponse&) { ++failed; }, 10000);
  }
  // No frame has run since the sends, so both callbacks must have been called before SendToServer
  // returned.
  EXPECT_EQ(ok, 2);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(got.error, 0);
  EXPECT_EQ(got.redBalance, 120);
  EXPECT_EQ(got.maxBalance, 300);  // the server keeps the highest balance reported
  EXPECT_TRUE(log.has("SendToServer json: {\"pid\""));
  EXPECT_EQ(log.count("发送的数据接收到了响应: 处理完成"), 2);
}

TEST_F(HongbaoSenderTest, AsynchronousCallbacksRunOnTheMainThreadBetweenFrames) {
  TixianConfigRequest r;
  r.isNewUser = true;
  // Stays empty until the callback runs, which lets the test tell "not yet" from "on the wrong
  // thread".
  std::optional<std::thread::id> ranOn;
  TixianConfigResponse got;
  HongbaoSender::SendToServerSync<TixianConfigRequest>(
      r,
      [&](TixianConfigResponse& reply) {
        ranOn = std::this_thread::get_id();
        got = reply;
      },
      {}, 10000);
  EXPECT_FALSE(ranOn) << "returns before the answer";
  EXPECT_FALSE(r.sign.empty()) << "the caller's request carries its signature";
  ASSERT_TRUE(frameUntil([&] { return ranOn.has_value(); }));
  EXPECT_EQ(*ranOn, std::this_thread::get_id());
  // The reply's signature is checked together with the request it answers, so the request has to
  // be kept until then.
  EXPECT_TRUE(got.isSignValid(r));
  ASSERT_EQ(got.data.withdrawActivity.size(), 2u);
  EXPECT_TRUE(got.data.withdrawActivity[0].isComplete);
  EXPECT_FLOAT_EQ(got.data.withdrawActivity[0].amount, 0.3f);
  EXPECT_EQ(got.data.withdrawActivity[1].boundNum, 100);
  EXPECT_EQ(got.data.loginDays, 1);
}

TEST_F(HongbaoSenderTest, WithdrawalsAndEventsAreKeptByTheServer) {
  TixianRequest w;
  w.openid = "oWx";
  w.accessToken = "tok";
  w.amount = "0.3";
  TixianResponse history;
  HongbaoSender::SendToServer<TixianRequest>(w, [&](TixianResponse& r) { history = r; }, {}, 10000);
  ASSERT_EQ(history.withdrawHistory.size(), 1u);
  EXPECT_EQ(history.withdrawHistory[0].amount, "0.3");
  // Only the length of the date is pinned, since its value depends on the clock.
  EXPECT_EQ(history.withdrawHistory[0].date.size(), 19u);

  EventRequest e;
  e.eventId = EventRequest::EVT_OPEN_TIXIAN_UI;
  e.eventValue = EventRequest::EVT_VALUE_OPEN;
  int ok = 0;
  HongbaoSender::SendToServer<EventRequest>(e, [&](EventResponse&) { ++ok; }, {}, 10000);
  EXPECT_EQ(ok, 1);
  // The server sees the texts behind the two constants, so these are part of the protocol and
  // cannot be renamed freely.
  EXPECT_EQ(server().lastEvent(device.imei), std::make_pair(std::string("withdrawUseValue"), std::string("1")));
}

TEST_F(HongbaoSenderTest, ARefusedRequestGoesToTheFailureCallbackAsTheServerSentIt) {
  TixianRequest w;  // empty openid and token: the server refuses to pay
  int ok = 0;
  std::vector<TixianResponse> failed;
  HongbaoSender::SendToServer<TixianRequest>(
      w, [&](TixianResponse&) { ++ok; }, [&](TixianResponse& r) { failed.push_back(r); }, 10000);
  EXPECT_EQ(ok, 0);
  ASSERT_EQ(failed.size(), 1u);
  // The server's own error number and message come through unchanged. Failures on the game's side
  // carry error 1 instead, as the tests below show.
  EXPECT_EQ(failed[0].error, 2);
  EXPECT_EQ(failed[0].errmsg, "未绑定微信");
  EXPECT_TRUE(log.has("发送的数据接收到了响应: 错误", Level::Warning));

  // Signed with another key than the server's: the server's sign error.
  HongbaoServer s = HongbaoServer::Current();
  // The address and response key stay as they were, so the refusal can come from the request's
  // signature alone.
  s.requestKey = "notTheKy";
  HongbaoServer::Use(s);
  AmountRequest a;
  std::vector<AmountResponse> refused;
  HongbaoSender::SendToServer<AmountRequest>(a, {}, [&](AmountResponse& r) { refused.push_back(r); }, 10000);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].error, 1001);
  EXPECT_EQ(refused[0].errmsg, "sign error");
}

TEST_F(HongbaoSenderTest, AnUnreachableServerGivesOneFailureWithErrorOneInBothForms) {
  int port = closedPort();
  HongbaoServer s = HongbaoServer::Current();
  s.releaseHost = "http://127.0.0.1:" + std::to_string(port);
  HongbaoServer::Use(s);
  for (bool blocking : {true, false}) {
    SCOPED_TRACE(blocking ? "SendToServer" : "SendToServerSync");
    log.clear();
    int ok = 0;
    // The callbacks below refer to these locals, so a round must not end before the asynchronous
    // answer has arrived; the wait for the failure sees to that.
    std::vector<AmountResponse> failed;
    AmountRequest r;
    r.redBalance = 5;
    auto act = [&](AmountResponse&) { ++ok; };
    auto fail = [&](AmountResponse& reply) { failed.push_back(reply); };
    if (blocking) HongbaoSender::SendToServer<AmountRequest>(r, act, fail, 2000);
    else HongbaoSender::SendToServerSync<AmountRequest>(r, act, fail, 2000);
    ASSERT_TRUE(frameUntil([&] { return !failed.empty(); }));
    // Ten more frames give a second callback the chance to arrive; without them a doubled failure
    // could go unnoticed.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].error, 1);
    EXPECT_EQ(failed[0].errmsg, "");
    EXPECT_EQ(failed[0].msg, "");
    // The balance sent was 5. The failure reply holds defaults apart from its error number, so a
    // caller must not take its fields for server data.
    EXPECT_EQ(failed[0].redBalance, 0);
    EXPECT_EQ(failed[0].sign, "");
    EXPECT_TRUE(log.has("写入数据失败HttpError: ", Level::Error));
    // The connection fails before the request is written, so the line that reports a finished
    // write must be missing.
    EXPECT_EQ(exactLines("写入数据"), 0) << "nothing was written";
  }
}

TEST_F(HongbaoSenderTest, TheReleaseServerMustShowATrustedCertificate) {
  // Speaks TLS with a certificate that no authority has signed, on an address the game is
  // otherwise willing to use.
  testsupport::SelfSignedTlsServer impostor;
  HongbaoServer s = HongbaoServer::Current();
  s.releaseHost = "https://127.0.0.1:" + std::to_string(impostor.port());
  HongbaoServer::Use(s);
  std::vector<AmountResponse> failed;
  AmountRequest r;
  r.redBalance = 99;
  HongbaoSender::SendToServer<AmountRequest>(r, {}, [&](AmountResponse& reply) { failed.push_back(reply); }, 5000);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].error, 1);
  // The certificate is checked during the handshake, before any of the request goes out; failing
  // only afterwards would already have given the balance away.
  EXPECT_EQ(impostor.requestsRead(), 0) << "the balance never reached it";
  EXPECT_TRUE(log.has("SSL certificate problem", Level::Error));
}

TEST_F(HongbaoSenderTest, WithoutAConfiguredServerOrKeyNothingIsSentAndTheFailureSaysWhatIsMissing) {
  struct Case {
    HongbaoServer server;
    const char* missing;
  } cases[] = {
      {{"", "", "k8Secret", "resKey7"}, "redpacket.releaseHost"},
      {{sandbox_->origin(), "", "", "resKey7"}, "redpacket.requestKey"},
  };
  // The first case has no host to send to. The second has a working address but no key to sign
  // with. Both must end in the failure callback with error 1 and name the setting.
  for (const auto& c : cases) {
    HongbaoServer::Use(c.server);
    log.clear();
    std::vector<AmountResponse> failed;
    AmountRequest r;
    HongbaoSender::SendToServer<AmountRequest>(r, {}, [&](AmountResponse& reply) { failed.push_back(reply); }, 1000);
    ASSERT_EQ(failed.size(), 1u) << c.missing;
    EXPECT_EQ(failed[0].error, 1);
    EXPECT_TRUE(log.has("写入数据失败ConfigurationError: ", Level::Error));
    EXPECT_TRUE(log.has(c.missing, Level::Error));
  }
  // The second case did point at this sandbox, so a count of zero shows that the send stopped on
  // the game's side.
  EXPECT_EQ(server().requestCount("/diamondtotalpoint/v4"), 0);

  // A signed reply cannot be verified without the response key.
  HongbaoServer::Use({sandbox_->origin(), "", keys().requestKey, ""});
  AmountRequest r;
  int failed = 0;
  // This request is signed with the right key, so the server answers it; the failure arises when
  // the game checks the reply. That is why it is logged as a warning about the response, not as a
  // failed write.
  HongbaoSender::SendToServer<AmountRequest>(r, {}, [&](AmountResponse&) { ++failed; }, 10000);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.has("发送的数据接收到了响应: 校验错误", Level::Warning));
}

}  // namespace
