// The balance report never holds up the game: frames keep coming while the
// red-packet server does not answer, and the late answer arrives between
// frames.
#include "game/cash/BalanceReport.h"

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "game/core/UserData.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/desktop/DesktopSdkConfig.h"
#include "support/RedPacketSandbox.h"

namespace {

class BalanceReportTest : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    sandbox_ = std::make_unique<testsupport::InProcessRedPacket>();
  }
  void TearDown() override {
    sandbox_.reset();
    GameHarness::TearDown();
  }
  std::unique_ptr<testsupport::InProcessRedPacket> sandbox_;
  testsupport::LogCapture log;
};

engine::Routine countFrames(int& frames) {
  for (;;) {
    co_await engine::nextFrame();
    ++frames;
  }
}

TEST_F(BalanceReportTest, TheFrameLoopKeepsRunningWhileTheServerNeverAnswers) {
  auto& server = sandbox_->server();
  server.setFault(sandbox::RedPacketServer::Fault::Silent);
  engine::Node* host = engine::Node::create("FrameCounter");
  int frames = 0;
  engine::Routines::start(host, countFrames(frames));

  UserData::redTicket = 50000;
  BalanceReport::Send();
  // The request is on its way and waits on the server.
  ASSERT_TRUE(testsupport::frameUntil([&] { return server.requestCount("/diamondtotalpoint/v4") == 1; }));
  EXPECT_EQ(engine::Http::pendingCount(), 1u);

  int before = frames;
  advance(3.0);  // three seconds of play: 180 frames, each polling the report once
  EXPECT_EQ(frames - before, 180);
  EXPECT_EQ(engine::Http::pendingCount(), 1u) << "still waiting, and the game did not";
  EXPECT_FALSE(log.has("发送的数据接收到了响应"));

  // The late answer is taken in between frames.
  server.releaseHeld();
  ASSERT_TRUE(testsupport::frameUntil([&] { return log.has("发送的数据接收到了响应: 处理完成"); }));
  EXPECT_EQ(server.balanceOf(sandbox::DesktopSdkConfig{}.imei)->redBalance, 500);
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
}

}  // namespace

namespace {

class BalanceReportUnconfigured : public testsupport::GameHarness {};

TEST_F(BalanceReportUnconfigured, WithoutARedPacketServerNothingIsAskedOrSent) {
  testsupport::LogCapture log;
  std::size_t callsBefore = sdk().callCount();
  BalanceReport::Send();
  EXPECT_TRUE(log.has("HbNumReport: no balance report, the request-signing key is not configured",
                      engine::log::Level::Warning));
  EXPECT_EQ(sdk().callCount(), callsBefore) << "no device values read for nothing";
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
}

}  // namespace
