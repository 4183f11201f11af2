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

}  // namespace
