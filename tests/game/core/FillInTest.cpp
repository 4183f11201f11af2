#include "game/core/FillIn.h"

#include <gtest/gtest.h>

TEST(FillIn, PlacesTakeTheValuesInOrder) {
  EXPECT_EQ(FillIn("还差{0}元\n可提现{1}元", {"0.05", "0.3"}), "还差0.05元\n可提现0.3元");
  EXPECT_EQ(FillIn("{0}+{0}", {"1"}), "1+1");
  EXPECT_EQ(FillIn("过{0}关{1}", {"6"}), "过6关{1}");          // a place without a value stays
  EXPECT_EQ(FillIn("{0}", {"{0}{0}"}), "{0}{0}");                 // a value is not filled again
}
