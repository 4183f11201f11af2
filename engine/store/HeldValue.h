#pragma once
// A value the store holds in memory while its file cannot take it, and the
// file's value it was made from (so that saving it later never silently
// replaces what another program, or an earlier run, saved meanwhile).
#include <cstdint>
#include <optional>
#include <string>

namespace engine::store {

struct Held {
  std::string type;  // "int", "float", "string"; empty: deleted
  std::int32_t i = 0;
  double f = 0;
  std::string text;

  bool operator==(const Held& o) const {
    if (type != o.type) return false;
    if (type == "int") return i == o.i;
    if (type == "float") return f == o.f;
    return type.empty() || text == o.text;
  }
};

// The file's value of a key as it stood when the run first held the key.
// Unknown when the file could not be read then (the run began without it).
struct HeldBase {
  bool known = false;
  Held value;  // type empty: the file had no such key
};

}  // namespace engine::store
