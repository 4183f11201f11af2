/*
 * Checks that haptic requests are counted per kind and that the keep-awake switch reads back what
 * was set. The counts are shared by the whole process, so they are reset before the requests are
 * made.
 */
#include "engine/media/Haptics.h"

#include <gtest/gtest.h>

#include "engine/media/ScreenAwake.h"

TEST(Haptics, RequestsAreCountedWithOrWithoutADevice) {
  engine::haptics::resetCounts();
  engine::haptics::vibrate();
  engine::haptics::impact(engine::haptics::Impact::Medium);
  engine::haptics::impact(engine::haptics::Impact::Medium);
  EXPECT_EQ(engine::haptics::vibrateCount(), 1);
  EXPECT_EQ(engine::haptics::impactCount(engine::haptics::Impact::Medium), 2);
  EXPECT_EQ(engine::haptics::impactCount(engine::haptics::Impact::Light), 0);
}

TEST(ScreenAwake, Switches) {
  engine::screen::setKeepAwake(true);
  EXPECT_TRUE(engine::screen::keepAwake());
  // Also leaves the switch off for whatever test runs next.
  engine::screen::setKeepAwake(false);
  EXPECT_FALSE(engine::screen::keepAwake());
}
