/*
 * Checks that a log hook gets the text of each line in order until it is removed by its id.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, HooksSeeEveryLineAndCanBeRemoved) {
  std::vector<std::string> seen;
  int id = engine::log::addHook([&](engine::log::Level, const std::string& m) { seen.push_back(m); });
  engine::log::info("one");
  engine::log::error("two");
  engine::log::removeHook(id);
  engine::log::warning("three");
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}
