// The game's rule for held progress meeting a store that moved on: the
// balance keeps both sides' changes, the level and the claims never go back,
// and a value made without the file's never replaces one the file has.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/StoreMerge.h"

namespace {

using Entry = engine::PrefStore::Entry;

// Builds the entry one side of a case holds, with the number as decimal text because entries store
// strings. An empty optional gives no entry, which is how a case says that side lacks the key.
std::optional<Entry> intValue(const char* key, std::optional<int> v) {
  if (!v) return std::nullopt;
  return Entry{key, "int", std::to_string(*v)};
}

}  // namespace

TEST(StoreMerge, NothingThePlayerEarnedOrClaimedGoesBack) {
  struct Case {
    const char* what;
    const char* key;
    // False means the held value was made without knowing what the file had. True with an empty
    // `base` means the store was known to lack the key.
    bool baseKnown;
    std::optional<int> base, file, held;
    std::optional<int> saved;
  };
  // A known balance saves file + (held - base), a missing base counting as 0: 613300 + (627000 -
  // 603300) = 637000, and 10000 + 33700 = 43700. LevelNum saves the larger side. Task_Pass saves
  // the held value even when it is smaller, unless the base was unknown and the file has one.
  const Case cases[] = {
      {"a credit held while another program credited too", "UserInfo.redTicket", true, 603300, 613300, 627000, 637000},
      {"a withdrawal held while the file gained a credit", "UserInfo.redTicket", true, 603300, 613300, 600300, 610300},
      {"a balance first made while the file was unknown", "UserInfo.redTicket", false, std::nullopt, 603300, 388000, 603300},
      {"a balance made from an empty store", "UserInfo.redTicket", true, std::nullopt, 10000, 33700, 43700},
      {"a level held behind the file's", "LevelNum", true, 5, 9, 6, 9},
      {"a level held ahead of the file's", "LevelNum", true, 5, 4, 6, 6},
      {"the new-player reward paid in the file", "IsNewPlayer", false, std::nullopt, 1, 0, 1},
      {"today's 200-level withdrawal claimed in the file", "EveryDayTX200", true, 0, 1, 0, 1},
      {"a counter of this run, the file's made meanwhile", "Task_Pass", true, 2, 5, 0, 0},
      {"a counter made without the file's", "Task_Pass", false, std::nullopt, 5, 1, 5},
      {"a key the file does not have", "Task_Pass", false, std::nullopt, std::nullopt, 1, 1},
  };
  const auto rule = StoreMerge::Rule();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PrefStore::MergeCase m;
    m.key = c.key;
    m.baseKnown = c.baseKnown;
    m.base = intValue(c.key, c.base);
    m.file = intValue(c.key, c.file);
    m.held = intValue(c.key, c.held);
    const auto out = rule(m);
    // Presence is compared first, so `*c.saved` below is read only when it exists.
    ASSERT_EQ(out.has_value(), c.saved.has_value());
    if (out) {
      EXPECT_EQ(out->type, "int");
      EXPECT_EQ(out->value, std::to_string(*c.saved));
    }
  }
}

TEST(StoreMerge, TextKeysKeepTheRunsLatestUnlessItWasMadeWithoutTheFile) {
  const auto rule = StoreMerge::Rule();
  const Entry file{"TaskDatas", "string", R"({"taskDatas":[{"id":1,"state":2}]})"};
  const Entry held{"TaskDatas", "string", R"({"taskDatas":[{"id":1,"state":1}]})"};
  engine::PrefStore::MergeCase known{"TaskDatas", true, file, file, held};
  // Replaces the base so that both sides differ from it; the run's text still wins.
  known.base = Entry{"TaskDatas", "string", "{}"};
  EXPECT_EQ(rule(known)->value, held.value);
  engine::PrefStore::MergeCase unknown{"TaskDatas", false, std::nullopt, file, held};
  EXPECT_EQ(rule(unknown)->value, file.value) << "a claim the file has is not undone by defaults";
}
