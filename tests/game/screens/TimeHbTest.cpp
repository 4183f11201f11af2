// Timed red packets: the shared pool of lengths and the below-20 rule, the
// countdown on the network clock, its stored state across a restart, and a
// device clock moved forward.
#include "game/screens/TimeHb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <vector>

#include "engine/codec/FloatText.h"
#include "engine/core/DeviceClock.h"
#include "engine/net/Http.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Slider.h"
#include "game/core/NetTime.h"
#include "game/core/Utils.h"
#include "game/puzzle/LevelManager.h"
#include "game/sdk/MDData.h"
#include "RewardFixture.h"
#include "support/LoopbackServer.h"

namespace {

using engine::DateTime;

// A time endpoint whose Date header the test sets (UTC).
class TimeServer {
 public:
  TimeServer() {
    server_.server.set_keep_alive_max_count(1);
    server_.server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      const std::time_t t = std::time_t(utcMs_.load() / 1000);
      std::tm tm{};
      gmtime_r(&t, &tm);
      char text[64];
      std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
      res.set_header("Date", text);
      res.set_content("ok", "text/plain");
    });
    server_.start();
  }
  void set(DateTime utc) { utcMs_ = utc.milliseconds(); }
  std::string url() const { return server_.url("/"); }

 private:
  testsupport::LoopbackServer server_;
  std::atomic<long long> utcMs_{0};
};

class TimeHbTest : public testsupport::RewardFixture {
 protected:
  void SetUp() override {
    engine::DeviceClock::setUtcOffsetMinutes(0);
    clock_.set(kStart);
    RewardFixture::SetUp();
    fetchClock();
  }
  void TearDown() override {
    RewardFixture::TearDown();
    engine::Http::shutdown();
  }

  void fetchClock() {
    NetTime::SetDateUrls({clock_.url(), clock_.url(), clock_.url()});
    NetTime::This()->GetDateTimeFromNet();
    for (int i = 0; i < 2000 && !NetTime::This()->IsGetInitDateTime; ++i) {
      engine::Http::pollWait(0.005);
      frame();
    }
    ASSERT_TRUE(NetTime::This()->IsGetInitDateTime);
  }
  // Quits and starts the game again, the endpoint now answering utc. The
  // clock is there before the game screen, as the loading screen sees to.
  void restartAt(DateTime utc) {
    restartRun();
    reopenPrefs();
    clock_.set(utc);
    fetchClock();
    ASSERT_TRUE(loadScene(1));
  }

  std::vector<TimeHb*> buttons() {
    std::vector<TimeHb*> out;
    top()->TimeHbPanel->getComponentsInChildren<TimeHb>(out, true);
    return out;
  }
  TimeHb* button(int i) { return buttons().at(i); }
  bool ready(TimeHb* b) { return b->node()->getComponent<engine::ui::Button>()->interactable(); }
  std::vector<int>& pool() { return ui()->TimeHbTimes; }
  // Opens the timed panel (after its collapsed first showing at start, or
  // the closing that paying a packet starts).
  void openPanel() {
    advance(0.6);
    if (!top()->TimeHbPanel->activeSelf()) top()->ShowTimeHbpanel();
    advance(0.6);
    ASSERT_TRUE(shown(top()->TimeHbPanel));
  }
  int count(int minutes) { return int(std::count(pool().begin(), pool().end(), minutes)); }

  static inline const DateTime kStart = DateTime::fromParts(2026, 12, 23, 9, 0, 0);
  TimeServer clock_;
};

TEST_F(TimeHbTest, TheTopBarHasFourTimedPacketsAllReadyAtFirst) {
  ASSERT_EQ(buttons().size(), 4u);
  openPanel();
  for (TimeHb* b : buttons()) {
    EXPECT_TRUE(ready(b)) << b->node()->name();
    EXPECT_TRUE(shown(b->CKText));
    EXPECT_FALSE(shown(b->timeText));
  }
  EXPECT_EQ(textOf(top()->TimeHbTimes), "4");
  EXPECT_EQ(pool(), (std::vector<int>{3, 5, 10, 20, 30, 60, 90, 120, 150, 180}));
}

TEST_F(TimeHbTest, AShortLengthLeavesThePoolWhileItRunsALongOneStays) {
  openPanel();
  pool() = {5};
  button(0)->OpenHb();
  EXPECT_EQ(button(0)->setTime(), 5);
  EXPECT_EQ(count(5), 0) << "no second button can count 5 minutes meanwhile";
  pool() = {3, 10, 20, 60};
  openPanel();
  button(1)->OpenHb();
  EXPECT_NE(button(1)->setTime(), 5);
  pool() = {60};
  openPanel();
  button(2)->OpenHb();
  openPanel();
  button(3)->OpenHb();
  EXPECT_EQ(button(2)->setTime(), 60);
  EXPECT_EQ(button(3)->setTime(), 60) << "60 stays in the pool: two buttons may count it";
  EXPECT_EQ(count(60), 1);
  // The 5-minute countdown ends and 5 goes back.
  openPanel();
  advance(5 * 60 + 1);
  EXPECT_TRUE(ready(button(0)));
  EXPECT_EQ(count(5), 1);
  EXPECT_EQ(prefs().getInt("TimeHbTimeHb1", -1), 0);
}

TEST_F(TimeHbTest, PayingOpensTheCountdownWithItsStoredStateAndClosesThePanel) {
  openPanel();
  pool() = {30};
  int before = UserData::redTicket;
  button(0)->Receive();
  ASSERT_TRUE(shown(hb()));
  EXPECT_TRUE(hb()->isTimed());
  advance(3.1);
  hb()->ReceiveBtn->click();
  takeReward();
  EXPECT_GT(int(UserData::redTicket), before);
  TimeHb* b = button(0);
  EXPECT_FALSE(ready(b));
  EXPECT_EQ(prefs().getInt("TimeHbTimeHb1", -1), 1);
  EXPECT_EQ(prefs().getInt("TimeHb_SetTimeTimeHb1", -1), 30);
  EXPECT_EQ(prefs().getString("TimeHb_OpenTimeTimeHb1", ""), NetTime::This()->GetTimeNow().toText());
  EXPECT_EQ(textOf(b->timeText), "00:30:00");
  EXPECT_TRUE(top()->animating()) << "the panel closes";
  advance(0.6);
  EXPECT_FALSE(shown(top()->TimeHbPanel));
  EXPECT_EQ(textOf(top()->TimeHbTimes), "3");
}

TEST_F(TimeHbTest, ARestartDuringACountdownResumesItAndAfterTheDeadlineTheButtonIsReady) {
  openPanel();
  pool() = {30};
  button(0)->OpenHb();
  const std::string opened = prefs().getString("TimeHb_OpenTimeTimeHb1", "");

  restartAt(kStart.addSeconds(10 * 60));
  openPanel();
  EXPECT_FALSE(ready(button(0)));
  EXPECT_EQ(prefs().getString("TimeHb_OpenTimeTimeHb1", ""), opened) << "the same deadline";
  const std::string left = textOf(button(0)->timeText);
  EXPECT_TRUE(left.rfind("00:19:", 0) == 0 || left == "00:20:00") << left;
  EXPECT_EQ(button(0)->TimeSlider->maxValue(), 30);

  restartAt(kStart.addSeconds(31 * 60));  // the game screen's start restores every button
  openPanel();
  EXPECT_TRUE(ready(button(0))) << "ready on the first restore after the deadline";
  EXPECT_TRUE(shown(button(0)->CKText));
  EXPECT_EQ(prefs().getInt("TimeHbTimeHb1", -1), 0);
  EXPECT_EQ(events(MDData::Event_self_chb_analysiss, MDData::Key_chb_get_show), 1) << "the countdown's end";
}

TEST_F(TimeHbTest, MovingTheDeviceClockForwardDoesNotEndACountdown) {
  openPanel();
  pool() = {3};
  button(0)->OpenHb();
  openPanel();
  engine::DeviceClock::setLocal(engine::DeviceClock::now().addDays(1));
  advance(2);
  EXPECT_FALSE(ready(button(0)));
  EXPECT_NE(textOf(button(0)->timeText), "0");
  EXPECT_EQ(count(3), 0);
}

TEST_F(TimeHbTest, ADamagedStartTimeEndsTheCountdownInsteadOfLockingThePacket) {
  prefs().setInt("TimeHbTimeHb2", 1);
  prefs().setString("TimeHb_OpenTimeTimeHb2", "not a time");
  prefs().setInt("TimeHb_SetTimeTimeHb2", 10);
  openPanel();
  EXPECT_TRUE(ready(button(1)));
  EXPECT_EQ(count(10), 1) << "the length is back in the pool exactly once";
}

// A timed packet opened in the moments between the last piece and the
// level's packet stays the player's: the level's packet waits until the
// timed one is paid, then opens and pays the level.
TEST_F(TimeHbTest, ATimedPacketOpenedAsALevelEndsIsPaidBeforeTheLevelsPacketOpens) {
  UserData::IsNewPlayer = 1;
  const int level = UserData::LevelNum;
  openPanel();
  LevelManager::Instance()->onVictory();
  advance(0.7);  // the finished picture shows; the level's packet is due 1.7 s later
  const int before = UserData::redTicket;
  button(0)->Receive();
  ASSERT_TRUE(hb()->isTimed());
  const float timed = hb()->reward();
  advance(2.5);  // the level's moment has come and gone
  EXPECT_TRUE(shown(hb()));
  EXPECT_TRUE(hb()->isTimed()) << "the open timed packet was replaced by the level's";
  EXPECT_EQ(hb()->reward(), timed);

  advance(0.6);  // the plain receive shows 3 s after the opening
  hb()->ReceiveBtn->click();
  advance(0.5);
  EXPECT_FALSE(shown(hb())) << "the level's packet waits for the timed packet's reward dialog";
  EXPECT_EQ(takeReward(), engine::floatText(timed));
  EXPECT_EQ(int(UserData::redTicket) - before, Utils::YuanToHB(timed));
  frame();
  ASSERT_TRUE(shown(hb()));
  EXPECT_TRUE(hb()->isPassLevel());
  EXPECT_EQ(int(UserData::LevelNum), level) << "not settled before its packet is paid";

  const float total = HbPanel::PlainTotal(hb()->reward(), hb()->bonusPercent());
  advance(3.1);
  hb()->ReceiveBtn->click();
  EXPECT_EQ(takeReward(), engine::floatText(total));
  advance(0.1);
  EXPECT_EQ(int(UserData::redTicket) - before, Utils::YuanToHB(timed) + Utils::YuanToHB(total));
  EXPECT_EQ(int(UserData::LevelNum), level + 1);
}

}  // namespace
