// The stored-keys table of docs/architecture.md against the keys the game's
// code declares: stored properties (PrefInt / PrefFloat / PrefString), the
// names of game/core/PrefKeys.h and the backup keys. Both ways, so neither the
// code nor the page can drift.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/core/PrefKeys.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/UserData.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = PUZZLE_SOURCE_DIR;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Key -> type cell of every row of the "## Stored keys" section.
std::map<std::string, std::string> documentedKeys() {
  std::istringstream page(readFile(kSource / "docs" / "architecture.md"));
  std::map<std::string, std::string> keys;
  std::string line;
  bool inSection = false;
  const std::regex row(R"(^\| `([^`]+)`[^|]*\| ([^|]+) \|)");
  while (std::getline(page, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Stored keys";
    std::smatch m;
    if (inSection && std::regex_search(line, m, row)) keys[m[1]] = m[2];
  }
  return keys;
}

// Key -> type ("int", "float", "string", or "" when the code does not say)
// of every key declared in game/.
std::map<std::string, std::string> declaredKeys() {
  const std::regex property(R"re(Pref(Int|Float|String)\s+\w+\s*\{\s*"([^"]+)")re");
  const std::regex name(R"re(constexpr const char\*\s+\w+\s*=\s*"([^"]+)")re");
  const std::regex backup(R"re(constexpr const char\*\s+\w*BackupKey\s*=\s*"([^"]+)")re");
  std::map<std::string, std::string> keys;
  for (auto& e : fs::recursive_directory_iterator(kSource / "game")) {
    if (!e.is_regular_file()) continue;
    const std::string text = readFile(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), property), end; it != end; ++it) {
      std::string kind = (*it)[1];
      keys[(*it)[2]] = kind == "Int" ? "int" : kind == "Float" ? "float" : "string";
    }
    const std::regex& names = e.path().filename() == "PrefKeys.h" ? name : backup;
    for (std::sregex_iterator it(text.begin(), text.end(), names), end; it != end; ++it) keys.emplace((*it)[1], "");
  }
  return keys;
}

TEST(StoredKeysTable, EveryKeyTheCodeDeclaresHasItsRowAndEveryRowAKey) {
  const auto documented = documentedKeys();
  const auto declared = declaredKeys();
  ASSERT_FALSE(documented.empty()) << "no stored-keys table found in docs/architecture.md";
  for (const auto& [key, type] : declared) {
    auto row = documented.find(key);
    if (row == documented.end()) {
      ADD_FAILURE() << "\"" << key << "\" is stored but has no row in docs/architecture.md (Stored keys)";
      continue;
    }
    if (!type.empty()) EXPECT_EQ(row->second.rfind(type, 0), 0u) << key << " is a " << type << ", the page says " << row->second;
  }
  for (const auto& [key, type] : documented)
    EXPECT_TRUE(declared.count(key)) << "docs/architecture.md lists \"" << key << "\", which no code declares";
}

TEST(StoredKeysTable, TheScanFindsTheConstantsTheGameUses) {
  // The page is checked against a scan of the sources; the scan must see the
  // keys the code really reads and writes.
  const auto declared = declaredKeys();
  for (const char* key : {UserData::redTicket.key(), UserData::ConditionTxNum.key(), UserData::BackFlowVideoHbNum.key(),
                          UserData::userInfo.apiToken.key(), PrefKeys::TaskDatas, PrefKeys::Vibrate_muted,
                          ResourcesLoad::kTaskDatasBackupKey})
    EXPECT_TRUE(declared.count(key)) << key;
  EXPECT_EQ(declared.at(UserData::BackFlowVideoHbNum.key()), "float");
}

}  // namespace
