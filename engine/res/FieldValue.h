#pragma once
// A read-only view of one JSON value of a template or scene file, so that
// component field appliers can read their fields without including the full
// JSON library. The view borrows the value: it is valid while the template
// is being instantiated (do not keep it).
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FieldValue {
 public:
  FieldValue() = default;  // the null value (a missing field)
  explicit FieldValue(const nlohmann::json* value) : value_(value) {}

  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  // The value when it has the asked kind, else def.
  bool asBool(bool def = false) const;
  int asInt(int def = 0) const;  // numbers are truncated toward zero
  float asFloat(float def = 0) const;
  double asDouble(double def = 0) const;
  std::string asString(std::string def = {}) const;
  // [x, y] / [x, y, z] (a missing z is 0); nothing for any other shape.
  std::optional<Vec2> asVec2() const;
  std::optional<Vec3> asVec3() const;

  // Arrays and objects; out of range or missing answers the null value.
  std::size_t size() const;
  FieldValue operator[](std::size_t index) const;
  FieldValue operator[](std::string_view member) const;
  std::vector<std::string> memberNames() const;

  // {"ref": "A/B"}: the path of the referenced node.
  std::optional<std::string> refPath() const;

  // Compact JSON text of the value ("null" for the null value).
  std::string dump() const;
  // The value itself, for code that includes nlohmann/json.hpp (nullptr for null).
  const nlohmann::json* json() const { return value_; }

 private:
  const nlohmann::json* value_ = nullptr;
};

}  // namespace engine
