// The cache file name of a head image.
#include "game/core/Debug_ger.h"
#include "game/core/Utils.h"

std::optional<std::string> Utils::HeadCacheName(const std::string& headPath) {
  std::string name;
  for (char c : headPath) {
    if (c != '/') name.push_back(c);
  }
  // The last 10 characters, counting a UTF-8 sequence as one character.
  size_t start = name.size();
  for (int count = 0; start > 0 && count < 10;) {
    --start;
    if ((static_cast<unsigned char>(name[start]) & 0xC0) != 0x80) ++count;
  }
  name = name.substr(start);
  // Without '/' only these could still name something outside the cache folder.
  if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    Debug_ger::LogError("head image path gives no usable cache name: \"" + headPath + "\"");
    return std::nullopt;
  }
  return name;
}
