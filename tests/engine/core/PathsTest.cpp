#include "engine/core/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "game/startup/GameIdentity.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

TEST(Paths, DataDirFollowsSettingThenXdgThenHomeAndIsCreated) {
  testsupport::ScratchDir dir;
  const std::string xdg = dir.file("xdg");
  const std::string home = dir.file("home");
  struct Case {
    const char* name;
    const char* xdgValue;  // nullptr: unset
    std::string chosen;
    std::string want;
  };
  const Case cases[] = {
      {"chosen folder wins", xdg.c_str(), dir.file("chosen/deep"), dir.file("chosen/deep")},
      {"XDG_DATA_HOME", xdg.c_str(), "", (fs::path(xdg) / "some-app").string()},
      {"relative XDG_DATA_HOME is ignored", "relative/dir", "", (fs::path(home) / ".local/share/some-app").string()},
      {"home", nullptr, "", (fs::path(home) / ".local/share/some-app").string()},
  };
  const std::string before = engine::paths::appName();
  engine::paths::setAppName("some-app");
  for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) engine::paths::setAppName(bad);  // refused: one folder only
  setenv("HOME", home.c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.xdgValue) setenv("XDG_DATA_HOME", c.xdgValue, 1);
    else unsetenv("XDG_DATA_HOME");
    engine::paths::setDataDir(c.chosen);
    EXPECT_EQ(engine::paths::dataDir(), c.want);
    EXPECT_TRUE(fs::is_directory(c.want));
  }
  engine::paths::setDataDir("");
  engine::paths::setAppName(before);
}

// The test program names the game while it is being set up, as the app does
// at its start: the name is kept whatever order the program's parts are set
// up in.
TEST(Paths, TheGameNamesItsDataFolderAndItsContentGeneratedFirst) {
  EXPECT_EQ(engine::paths::appName(), GameIdentity::DataFolderName);
  auto dirs = engine::paths::contentDirs();
  ASSERT_EQ(dirs.size(), 2u);
  EXPECT_EQ(dirs[0], PUZZLE_CONTENT_BUILD_DIR);
  EXPECT_EQ(dirs[1], PUZZLE_CONTENT_SOURCE_DIR);
}
