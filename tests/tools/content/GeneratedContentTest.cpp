// Checks the generated resources of the build tree that the game's screens
// rely on: counts, formats and the table asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/codec/Json.h"
#include "game/core/ExcelData.h"

namespace {
const std::filesystem::path kContent = PUZZLE_CONTENT_BUILD_DIR;

// Returns the bytes unchanged, line breaks included. A file that cannot be opened gives an empty
// string, which callers catch by parsing it or checking its size.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(GeneratedContent, TableAssetHoldsTheTaskTableAndLocalTiers) {
  auto data = ExcelData::FromJson(read(kContent / "ExcleData/ExcelALLData.asset.json"));
  ASSERT_TRUE(data);
  // Has to be an ASSERT, because the next lines index the first two entries.
  ASSERT_GE(data->taskDatas.size(), 30u);
  EXPECT_EQ(data->taskDatas[0].state, LockStatu::unLock);
  EXPECT_EQ(data->taskDatas[1].state, LockStatu::unLock);
  // From the third task on, each starts locked and its type name must be one that TaskTypeFromName
  // knows.
  for (size_t i = 2; i < data->taskDatas.size(); ++i) {
    EXPECT_EQ(data->taskDatas[i].state, LockStatu::Locked) << i;
    EXPECT_TRUE(TaskTypeFromName(data->taskDatas[i].type)) << data->taskDatas[i].type;
  }
  ASSERT_FALSE(data->LocalAmountLists.empty());
  // Starting from 0 also requires the first tier to be positive; the strict comparison rejects
  // equal neighbours.
  double previous = 0;
  for (const auto& tier : data->LocalAmountLists) {
    double yuan = std::stod(tier.amount);
    EXPECT_GT(yuan, previous) << "local tiers rise";
    previous = yuan;
  }
}

TEST(GeneratedContent, DigitSheetsHaveTenDigitsInOrder) {
  for (const char* sheet : {"Sprite/TXNum", "Sprite/SZNun", "Sprite/SZNun2"}) {
    EXPECT_TRUE(std::filesystem::exists(kContent / (std::string(sheet) + ".png"))) << sheet;
    auto j = engine::codec::parseJson(read(kContent / (std::string(sheet) + ".sheet.json")));
    ASSERT_TRUE(j) << sheet;
    const auto& sprites = (*j)["sprites"];
    ASSERT_EQ(sprites.size(), 10u) << sheet;
    // The position in the list must match the name, so sprite 7 is called "7".
    for (int d = 0; d < 10; ++d) EXPECT_EQ(sprites[d]["name"], std::to_string(d)) << sheet;
  }
}

TEST(GeneratedContent, AvatarsClipsAndNameLists) {
  for (int i = 0; i < 90; ++i) {
    EXPECT_TRUE(std::filesystem::exists(kContent / ("head/" + std::to_string(i) + ".png"))) << i;
  }
  EXPECT_TRUE(std::filesystem::exists(kContent / "wxGroup/Default.png"));
  for (const char* clip : {"bg", "click", "hb", "gethb", "block_correct-rev", "block_wrong-rev", "success"}) {
    std::string wav = read(kContent / "Music" / (std::string(clip) + ".wav"));
    // A plain PCM WAV header takes 44 bytes, so a longer file holds more than that header.
    ASSERT_GT(wav.size(), 44u) << clip;
    EXPECT_EQ(wav.substr(0, 4), "RIFF") << clip;
  }
  // header + entries, CR LF separated, no final break
  struct List { const char* path; size_t min, max; };
  for (List l : {List{"name/name.txt", 90, 100000}, List{"name/LevelName.txt", 300, 300}}) {
    std::string text = read(kContent / l.path);
    ASSERT_FALSE(text.empty()) << l.path;
    EXPECT_NE(text.back(), '\n') << l.path;
    // Starts at 1 because the last line has no break. Subtracting the header again leaves the
    // number of carriage returns: LevelName.txt needs exactly 300 of them, for 301 lines.
    size_t lines = 1;
    for (char c : text) lines += c == '\r';
    EXPECT_GE(lines - 1, l.min) << l.path;
    EXPECT_LE(lines - 1, l.max) << l.path;
  }
}
