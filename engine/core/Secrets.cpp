/*
 * Masks values by name alone, for listings.
 */
#include "engine/core/Secrets.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool isSecretName(std::string_view name) {
  static constexpr std::string_view kWord = "token";
  auto it = std::search(name.begin(), name.end(), kWord.begin(), kWord.end(), [](char a, char b) {
    // tolower is undefined for negative values, hence the cast; only the name is lowered, as kWord
    // is lower case already.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return it != name.end();
}

std::string shownValue(std::string_view name, std::string value) {
  if (value.empty() || !isSecretName(name)) return value;
  return std::string(kMasked);
}

}  // namespace engine
