// The game screen reports the balance to the red-packet server each time it
// is enabled and disabled, and plays on while the server takes its time.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/Time.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/UserData.h"
#include "game/screens/UiManager.h"
#include "sandbox/desktop/DesktopSdkConfig.h"
#include "support/LogCapture.h"
#include "support/RedPacketSandbox.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/sdk/core/CoreManager.h"

#include <chrono>

namespace {

constexpr const char* kBalancePath = "/diamondtotalpoint/v4";

class UiManagerBalanceReport : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    redPacket_ = std::make_unique<testsupport::InProcessRedPacket>();
  }
  void TearDown() override {
    redPacket_.reset();
    ScreenFixture::TearDown();
  }
  sandbox::RedPacketServer& server() { return redPacket_->server(); }
  std::string imei() const { return sandbox::DesktopSdkConfig{}.imei; }

  std::unique_ptr<testsupport::InProcessRedPacket> redPacket_;
  testsupport::LogCapture log;
};

TEST_F(UiManagerBalanceReport, EnablingAndDisablingTheGameScreenReportTheBalance) {
  UserData::redTicket = 12345;
  ResourcesLoad::LoadResources();
  ASSERT_TRUE(loadScene(1));
  UiManager* ui = UiManager::Registered();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(testsupport::frameUntil([&] { return server().balanceOf(imei()).has_value(); }));
  EXPECT_EQ(server().balanceOf(imei())->redBalance, 123);

  UserData::redTicket = 20000;
  ui->node()->setActive(false);
  ASSERT_TRUE(testsupport::frameUntil([&] { return server().balanceOf(imei())->reports == 2; }));
  EXPECT_EQ(server().balanceOf(imei())->redBalance, 200);
  EXPECT_EQ(server().balanceOf(imei())->maxBalance, 200);
  ASSERT_TRUE(testsupport::frameUntil([&] { return log.count("发送的数据接收到了响应: 处理完成") == 2; }));
}

TEST_F(UiManagerBalanceReport, TheGameScreenPlaysOnWhileTheServerNeverAnswers) {
  server().setFault(sandbox::RedPacketServer::Fault::Silent);
  ResourcesLoad::LoadResources();
  ASSERT_TRUE(loadScene(1));  // enabling sent the report; the load returned without its answer
  ASSERT_TRUE(testsupport::frameUntil([&] { return server().requestCount(kBalancePath) == 1; }));
  auto before = engine::Time::frameCount();
  advance(2.0);
  EXPECT_EQ(engine::Time::frameCount() - before, 120u);
  EXPECT_FALSE(log.has("发送的数据接收到了响应"));
  server().releaseHeld();
  EXPECT_TRUE(testsupport::frameUntil([&] { return log.has("发送的数据接收到了响应: 处理完成"); }));
}

// The end-of-session report, received by the puzzle-sandbox executable: it
// says who sent it although the SDK is gone by then, waits at most 1 s for
// its answer, and is kept for the next start when none came.
class EndReportTest : public ScreenFixture {
 protected:
  std::string imei() const { return sandbox::DesktopSdkConfig{}.imei; }
  std::optional<engine::codec::Json> balance(testsupport::RedPacketProcess& p) {
    return p.command({{"cmd", "balance"}, {"imei", imei()}});
  }
  int reports(testsupport::RedPacketProcess& p) {
    auto b = balance(p);
    return b ? b->value("reports", 0) : -1;
  }
  // The game screen ends after the SDK's core object went (as at exit).
  double endScreenWithoutTheSdk() {
    engine::Node::destroy(Zt::CoreManager::Instance()->node());
    frame();
    const auto from = std::chrono::steady_clock::now();
    UiManager::Registered()->node()->setActive(false);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  }
  testsupport::LogCapture log;
};

TEST_F(EndReportTest, TheLastReportArrivesWithTheDeviceIdentity) {
  testsupport::RedPacketProcess server(dataDir());
  ASSERT_TRUE(server.running());
  UserData::redTicket = 12345;
  ResourcesLoad::LoadResources();
  ASSERT_TRUE(loadScene(1));
  ASSERT_TRUE(testsupport::frameUntil([&] { return reports(server) == 1; }));
  UserData::redTicket = 20000;
  endScreenWithoutTheSdk();
  EXPECT_EQ(reports(server), 2) << "delivered before the screen's end returned";
  EXPECT_EQ(balance(server)->value("redBalance", 0), 200);
  EXPECT_FALSE(DataPrefabs::HasKey(PrefKeys::PendingBalanceReport));
}

TEST_F(EndReportTest, AnUnansweredLastReportWaitsOneSecondAndIsSentAtTheNextStart) {
  auto server = std::make_unique<testsupport::RedPacketProcess>(dataDir());
  ASSERT_TRUE(server->running());
  UserData::redTicket = 30000;
  ResourcesLoad::LoadResources();
  ASSERT_TRUE(loadScene(1));
  ASSERT_TRUE(testsupport::frameUntil([&] { return reports(*server) == 1; }));
  ASSERT_TRUE(server->fault("silent"));
  const double waited = endScreenWithoutTheSdk();
  EXPECT_LT(waited, 2.0);
  EXPECT_GE(waited, 0.9);
  EXPECT_EQ(DataPrefabs::GetInt(PrefKeys::PendingBalanceReport), 300);

  server.reset();  // the server comes back (a new one) for the next start
  restartRun();
  auto again = std::make_unique<testsupport::RedPacketProcess>(dataDir());
  ASSERT_TRUE(again->running());
  ASSERT_TRUE(loadScene(1));
  ASSERT_TRUE(testsupport::frameUntil([&] { return !DataPrefabs::HasKey(PrefKeys::PendingBalanceReport); }));
  EXPECT_EQ(reports(*again), 2) << "the kept report and this start's";
  EXPECT_EQ(balance(*again)->value("redBalance", 0), 300);
}

}  // namespace
