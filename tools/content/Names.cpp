// The name lists "name/name" (banner nicknames) and "name/LevelName" (level
// titles) from the authored one-per-line texts. The resource form the game
// reads is a header line and "index,name" lines joined by CR LF, without a
// final line break.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContentTool.h"
#include "Generators.h"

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

void writeNameList(const ContentContext& ctx, const std::string& source, const std::string& path,
                   size_t minimum, size_t exactly = 0) {
  const auto names = readLines(ctx.source / "text" / source);
  if (names.size() < minimum || (exactly && names.size() != exactly)) {
    throw std::runtime_error(source + " has " + std::to_string(names.size()) + " names");
  }
  std::string text = "id,name";
  for (size_t i = 0; i < names.size(); ++i) text += "\r\n" + std::to_string(i + 1) + "," + names[i];
  writeFileIfChanged(ctx.output(path, ".txt"), text);
}

}  // namespace

void GenerateNameLists(const ContentContext& ctx) {
  writeNameList(ctx, "player_names.txt", "name/name", 90);
  writeNameList(ctx, "level_names.txt", "name/LevelName", 300, 300);
}

}  // namespace content
