// A record that keeps its newest entries, with indices of the whole run.
#include "engine/core/RecentRecords.h"

#include <gtest/gtest.h>

#include <vector>

using engine::RecentRecords;

namespace {

std::vector<int> keptOf(const RecentRecords<int>& r) { return {r.kept().begin(), r.kept().end()}; }

}  // namespace

TEST(RecentRecordsTest, KeepsTheNewestAndCountsIndicesFromTheFirstOfTheRun) {
  struct Case {
    std::size_t keep;
    int added;  // entries 0, 1, ... added in order
    std::size_t since;
    std::vector<int> kept, answered;
  } cases[] = {
      {3, 0, 0, {}, {}},
      {3, 2, 0, {0, 1}, {0, 1}},
      {3, 3, 1, {0, 1, 2}, {1, 2}},
      {3, 7, 0, {4, 5, 6}, {4, 5, 6}},  // an index let go answers from the oldest kept
      {3, 7, 3, {4, 5, 6}, {4, 5, 6}},
      {3, 7, 4, {4, 5, 6}, {4, 5, 6}},
      {3, 7, 6, {4, 5, 6}, {6}},
      {3, 7, 7, {4, 5, 6}, {}},        // nothing new yet
      {3, 7, 100, {4, 5, 6}, {}},
      {1, 5, 4, {4}, {4}},
      {0, 2, 0, {1}, {1}},  // a bound of nothing keeps the newest entry still
  };
  for (const Case& c : cases) {
    RecentRecords<int> r(c.keep);
    for (int i = 0; i < c.added; ++i) r.add(i);
    const std::string what = "keep " + std::to_string(c.keep) + ", added " + std::to_string(c.added) +
                             ", since " + std::to_string(c.since);
    EXPECT_EQ(keptOf(r), c.kept) << what;
    EXPECT_EQ(r.since(c.since), c.answered) << what;
    EXPECT_EQ(r.count(), std::size_t(c.added)) << what;
    EXPECT_EQ(r.firstIndex() + r.kept().size(), r.count()) << what;
  }
}

TEST(RecentRecordsTest, AnEntryIsFoundByItsRunIndexWhileKept) {
  RecentRecords<int> r(2);
  const std::size_t first = r.count();
  r.add(10);
  *r.find(first) = 11;  // the entry of an index can still be filled in
  EXPECT_EQ(r.kept().front(), 11);
  r.add(20);
  r.add(30);
  EXPECT_EQ(r.find(first), nullptr) << "let go";
  ASSERT_NE(r.find(2), nullptr);
  EXPECT_EQ(*r.find(2), 30);
  EXPECT_EQ(r.find(3), nullptr) << "not there yet";
  r.clear();
  EXPECT_EQ(r.count(), 0u);
  r.add(40);
  EXPECT_EQ(*r.find(0), 40);
}
