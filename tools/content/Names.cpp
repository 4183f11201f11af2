// The name lists "name/name" (banner nicknames, from the authored
// one-per-line text) and "name/LevelName" (level titles that fit the stage
// pictures). The resource form the game
// reads is a header line and "index,name" lines joined by CR LF, without a
// final line break.
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContentTool.h"
#include "Generators.h"
#include "LevelNames.h"

namespace content {
namespace {

std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::istringstream in(readFile(path));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.find(',') != std::string::npos) {
      throw std::runtime_error(path.string() + ": a name may not hold a comma: " + line);
    }
    lines.push_back(line);
  }
  return lines;
}

void writeNameList(const ContentContext& ctx, const std::vector<std::string>& names, const std::string& path) {
  std::string text = "id,name";
  for (size_t i = 0; i < names.size(); ++i) text += "\r\n" + std::to_string(i + 1) + "," + names[i];
  writeFileIfChanged(ctx.output(path, ".txt"), text);
}

}  // namespace

void GenerateNameLists(const ContentContext& ctx) {
  const auto players = readLines(ctx.source / "text" / "player_names.txt");
  if (players.size() < 90) throw std::runtime_error("player_names.txt needs at least 90 names");
  writeNameList(ctx, players, "name/name");
  const auto levels = LevelNames(300);
  std::set<std::string> distinct(levels.begin(), levels.end());
  if (distinct.size() != levels.size()) throw std::runtime_error("two levels share a title");
  for (const auto& n : levels) {
    if (n.find(',') != std::string::npos) throw std::runtime_error("a level title holds a comma: " + n);
  }
  writeNameList(ctx, levels, "name/LevelName");
}

}  // namespace content
