#pragma once
// Shared bits of the content generator: where it reads authored sources and
// where it writes generated resources (by resource path, see FORMATS.md).
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

struct ContentContext {
  std::filesystem::path out;     // generated content root (<build>/content)
  std::filesystem::path source;  // authored content root (content/)

  // <out>/<resourcePath><ext>, with its folders created.
  std::filesystem::path output(const std::string& resourcePath, std::string_view ext) const;
};

// Writes bytes to path only when they differ from what is there, so that
// unchanged outputs keep their times and downstream steps stay cached.
void writeFileIfChanged(const std::filesystem::path& path, std::string_view bytes);

std::string readFile(const std::filesystem::path& path);

}  // namespace content
