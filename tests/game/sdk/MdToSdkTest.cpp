// Analytics from the game's facade to the desktop SDK's events log:
// MD -> Zt::TjManager -> Zt::TjAndroid -> "TJCustomEvent".
#include <gtest/gtest.h>

#include <fstream>

#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/GameHarness.h"

namespace {
class MdToSdk : public testsupport::GameHarness {};
}  // namespace

TEST_F(MdToSdk, EveryFormReachesTheSdkAsTheRightTJCustomEventCall) {
  MD::AddMd(MDData::Event_level_enter, MDData::Key_level_id, "12");
  MD::AddMd(MDData::Event_level_enter, MDData::Key_level_id);
  MD::AddMd(MDData::Event_slef_list_analysis);
  MD::AddMd("e", "a", "1", {"b", "2", "c"});
  MD::AddMd(MDData::Event_self_zp_analysis, MdMap{{MDData::Key_zp__tixian_num, "3"}, {"x", std::nullopt}});
  // The blank key makes this event invalid, so six calls give five events.
  MD::AddMd("invalid", MdMap{{" ", "1"}});

  using engine::native::Args;
  using engine::native::StringMap;
  // A pair form arrives as a string map, a label as a plain second string, a bare event as the
  // name alone. The unpaired "c" is gone, and the missing value of x has become an empty string.
  const Args expected[] = {
      {"level_enter", StringMap{{"level_id", "12"}}},
      {"level_enter", "level_id"},
      {"slef_list_analysis"},
      {"e", StringMap{{"a", "1"}, {"b", "2"}}},
      {"self_zp_analysis", StringMap{{"zp__tixian_num", "3"}, {"x", ""}}},
  };
  std::vector<sandbox::SdkCall> tj;
  // Other native calls of the running game are left out before comparing in order.
  for (const auto& c : sdk().calls())
    if (c.method == "TJCustomEvent") tj.push_back(c);
  ASSERT_EQ(tj.size(), std::size(expected));
  for (size_t i = 0; i < tj.size(); ++i) EXPECT_EQ(tj[i].args, expected[i]) << i;

  // The events log holds one line per accepted event.
  std::ifstream in(dataDir() / "analytics.jsonl");
  int lines = 0;
  for (std::string l; std::getline(in, l);) ++lines;
  EXPECT_EQ(lines, 5);
  ASSERT_EQ(sdk().events().size(), 5u);
  EXPECT_EQ(sdk().events()[1].label, "level_id");
}
