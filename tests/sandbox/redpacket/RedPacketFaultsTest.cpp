// The game's sender against the `puzzle-sandbox` process with its faults
// switched on: which callback gets which reply, and the log line that says so.
#include <gtest/gtest.h>

#include "game/cash/HongbaoSender.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/RedPacketSandbox.h"

namespace {

using Level = engine::log::Level;

// Gives each test its own sandbox process on the harness's data folder and one helper that runs an
// exchange in either mode. A test switches a fault on, sends a request through the game's sender,
// then checks the counts, the error number and the captured log.
class RedPacketFaults : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    process_ = std::make_unique<testsupport::RedPacketProcess>(dataDir());
    ASSERT_TRUE(process_->running());
  }
  void TearDown() override {
    process_.reset();
    GameHarness::TearDown();
  }
  testsupport::RedPacketProcess& process() { return *process_; }

  // What one exchange ended in.
  struct Outcome {
    int ok = 0;
    int failed = 0;
    // Stays -1 when neither callback ran, distinct from the 0 of a parsed reply and the 1 of a
    // broken exchange.
    int error = -1;
    std::string errmsg;
  };
  template <class Request>
  Outcome send(Request& r, bool blocking, int timeoutMs = 5000) {
    Outcome o;
    auto act = [&](typename Request::Response& reply) { ++o.ok, o.error = reply.error; };
    auto fail = [&](typename Request::Response& reply) { ++o.failed, o.error = reply.error, o.errmsg = reply.errmsg; };
    if (blocking) {
      HongbaoSender::SendToServer<Request>(r, act, fail, timeoutMs);
    } else {
      HongbaoSender::SendToServerSync<Request>(r, act, fail, timeoutMs);
      // In this mode the callbacks come while frames run. They write to the local `o` by
      // reference, so frames are run here until one has been counted.
      testsupport::frameUntil([&] { return o.ok + o.failed > 0; });
      for (int i = 0; i < 5; ++i) frame();  // nothing more arrives
    }
    return o;
  }

  testsupport::LogCapture log;
  std::unique_ptr<testsupport::RedPacketProcess> process_;
};

TEST_F(RedPacketFaults, SignedRepliesThatDoNotVerifyGoToTheFailureCallback) {
  for (const char* fault : {"wrongSign", "unsigned"}) {
    ASSERT_TRUE(process().fault(fault));
    for (bool blocking : {true, false}) {
      SCOPED_TRACE(std::string(fault) + (blocking ? " blocking" : " between frames"));
      // Without this the count of 1 below would include earlier passes; the second request comes
      // after that count for the same reason.
      log.clear();
      AmountRequest a;
      a.redBalance = 42;
      Outcome o = send(a, blocking);
      EXPECT_EQ(o.ok, 0);
      EXPECT_EQ(o.failed, 1);
      EXPECT_EQ(o.error, 0) << "the reply as parsed";
      EXPECT_EQ(log.count("发送的数据接收到了响应: 校验错误", Level::Warning), 1);

      TixianConfigRequest c;
      o = send(c, blocking);
      EXPECT_EQ(o.failed, 1);
      EXPECT_EQ(o.ok, 0);
    }
  }
}

// With the wrong signature switched on, these two request types still reach the success callback,
// one sent blocking and one between frames. The log is not cleared in between, so its final count
// covers both.
TEST_F(RedPacketFaults, WithdrawalAndEventRepliesAlwaysVerify) {
  ASSERT_TRUE(process().fault("wrongSign"));
  TixianRequest w;
  w.openid = "oWx";
  w.amount = "1";
  Outcome o = send(w, true);
  EXPECT_EQ(o.ok, 1);
  EXPECT_EQ(o.failed, 0);
  EventRequest e;
  e.eventId = EventRequest::EVT_REACH_GOAL;
  e.eventValue = EventRequest::EVT_VALUE_SUCCESS;
  o = send(e, false);
  EXPECT_EQ(o.ok, 1);
  EXPECT_EQ(o.failed, 0);
  EXPECT_EQ(log.count("发送的数据接收到了响应: 处理完成"), 2);
}

TEST_F(RedPacketFaults, AnErrorNumberReachesTheFailureCallbackWithTheServersMessage) {
  ASSERT_TRUE(process().fault("error"));
  AmountRequest a;
  Outcome o = send(a, true);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(o.error, 500);
  EXPECT_EQ(o.errmsg, "server busy");
  EXPECT_TRUE(log.has("发送的数据接收到了响应: 错误", Level::Warning));
}

TEST_F(RedPacketFaults, BrokenExchangesEndInOneFreshReplyWithErrorOne) {
  struct Case {
    const char* fault;
    int timeoutMs;
    const char* blockingLine;  // SendToServer's failure line
    const char* laterLine;     // SendToServerSync's
  } cases[] = {
      {"httpError", 5000, "写入数据失败HttpError: HTTP 500", "异常.HttpError: HTTP 500"},
      {"malformed", 5000, "写入数据失败FormatError: the reply is not JSON", "异常.FormatError: the reply is not JSON"},
      {"silent", 400, "写入数据失败HttpError: timed out", "异常.HttpError: timed out"},
      {"slow", 300, "写入数据失败HttpError: timed out", "异常.HttpError: timed out"},
  };
  for (const auto& c : cases) {
    // Set once per row, so the fault has to hold for both modes. The 3000 matters to the slow row,
    // whose timeout is 300 ms; the 200 in the last test falls well inside its 5000.
    ASSERT_TRUE(process().fault(c.fault, 3000));
    for (bool blocking : {true, false}) {
      SCOPED_TRACE(std::string(c.fault) + (blocking ? " blocking" : " between frames"));
      log.clear();
      AmountRequest a;
      Outcome o = send(a, blocking, c.timeoutMs);
      EXPECT_EQ(o.ok, 0);
      EXPECT_EQ(o.failed, 1);
      EXPECT_EQ(o.error, 1);
      EXPECT_EQ(o.errmsg, "");
      // The cause, such as HTTP 500 or a time-out, is looked for in the log because the reply
      // carries just the 1 and an empty message.
      EXPECT_TRUE(log.has(blocking ? c.blockingLine : c.laterLine, Level::Error));
    }
    ASSERT_TRUE(process().command({{"cmd", "release"}}));
  }
}

TEST_F(RedPacketFaults, ASlowServerWithinTheTimeoutIsAnsweredAndKeepsTheBalance) {
  ASSERT_TRUE(process().fault("slow", 200));
  AmountRequest a;
  a.redBalance = 77;
  Outcome o = send(a, false, 5000);
  EXPECT_EQ(o.ok, 1);
  auto kept = process().command({{"cmd", "balance"}, {"imei", a.imei}});
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->value("redBalance", 0), 77);
  // One exchange has to count as one report; a request sent twice would show 2 here even though
  // the balance still read 77.
  EXPECT_EQ(kept->value("reports", 0), 1);
}

}  // namespace
