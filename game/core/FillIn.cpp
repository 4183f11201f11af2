/*
 * Fills one place number at a time across the whole pattern, so a place written twice gets its
 * value twice.
 */
#include "game/core/FillIn.h"

std::string FillIn(std::string pattern, std::initializer_list<std::string> values) {
  int index = 0;
  for (const std::string& value : values) {
    const std::string place = "{" + std::to_string(index++) + "}";
    // The search goes on behind the inserted value; otherwise a value that itself contains "{0}"
    // would be replaced without end.
    for (auto at = pattern.find(place); at != std::string::npos; at = pattern.find(place, at + value.size()))
      pattern.replace(at, place.size(), value);
  }
  return pattern;
}
