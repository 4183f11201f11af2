/*
 * Checks the name-list parser on small texts and then the lists and sprite sheets that ship with
 * the game. The parser drops the header line and takes the second comma-separated field of each
 * further line, keeping one entry per line so that positions stay meaningful. Results of the
 * shipped lists land in static vectors of ResourcesLoad, and log hooks catch what is reported on
 * the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/ResourcesLoad.h"

using Names = std::vector<std::string>;

TEST(ResourcesLoadNames, NameListFormat) {
  struct Case { const char* text; Names names; };
  const std::vector<Case> cases = {
      // header and three lines joined by CR LF, no final break
      {"id,name\r\n1,小明\r\n2,阿花,extra\r\n3,Lucky", {"小明", "阿花", "Lucky"}},
      {"id,name\r1,a\r2,b", {"a", "b"}},                    // CR only
      {"id,name\r\n1,a\r\n", {"a"}},                         // a final break adds nothing
      {"id,name", {}},                                       // header only
      {"", {}},
      {"id,name\r\n1,\r\n2,b", {"", "b"}},                   // an empty name keeps its place
  };
  for (const Case& c : cases) EXPECT_EQ(ResourcesLoad::ParseNameList(c.text, "test"), c.names) << c.text;
}

// "broken" has no comma and so no name: it gives an empty entry, which leaves "c" at index 2, and
// one error that carries the source name passed in.
TEST(ResourcesLoadNames, ALineWithoutANameFieldKeepsTheOthersInPlace) {
  std::vector<std::string> errors;
  int hook = engine::log::addHook([&](engine::log::Level l, const std::string& m) {
    if (l == engine::log::Level::Error) errors.push_back(m);
  });
  EXPECT_EQ(ResourcesLoad::ParseNameList("h\r\n1,a\r\nbroken\r\n3,c", "name/x"), (Names{"a", "", "c"}));
  engine::log::removeHook(hook);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("name/x"), std::string::npos);
}

TEST(ResourcesLoadNames, TheBuiltListsAndSheets) {
  std::vector<std::string> lines;
  int hook = engine::log::addHook([&](engine::log::Level, const std::string& m) { lines.push_back(m); });
  ResourcesLoad::ReadNameCSV("name/name");
  ResourcesLoad::ReadLevelNameCSV("name/LevelName");
  engine::log::removeHook(hook);
  EXPECT_GE(ResourcesLoad::name.size(), 90u);
  // Fatal on a wrong size, because index 0 is read below.
  ASSERT_EQ(ResourcesLoad::LevelName.size(), 300u);
  for (const auto& n : ResourcesLoad::name) EXPECT_FALSE(n.empty());
  EXPECT_EQ(ResourcesLoad::LevelName[0], "宁静村庄");
  int logged = 0;
  // Each match adds 1, so the sum is the number of lines starting with "LevelName:", one for each
  // level.
  for (const auto& l : lines) logged += l.rfind("LevelName:", 0) == 0;
  EXPECT_EQ(logged, 300);

  for (const char* sheet : {"Sprite/TXNum", "Sprite/SZNun", "Sprite/SZNun2"}) {
    auto sprites = ResourcesLoad::LoadSheet(sheet);
    ASSERT_EQ(sprites.size(), 10u) << sheet;
    // Sprites come in digit order: index 3 holds the one named "3".
    EXPECT_EQ(sprites[3]->name, "3");
    EXPECT_GT(sprites[3]->width(), 0);
  }
  EXPECT_TRUE(ResourcesLoad::LoadSheet("Sprite/NoSuchSheet").empty());
}
