/*
 * Wraps a borrowed pointer to a JSON value and checks the kind before each access, so a value of
 * another kind gives a default or nothing instead of a library exception. Indexing returns another
 * view into the same document, or the null view when there is nothing to point at. Lookups can
 * therefore be chained without testing each step.
 */
#include "engine/res/FieldValue.h"

#include "engine/codec/Json.h"

namespace engine {

// A missing field (no pointer) and a JSON null look the same to callers.
bool FieldValue::isNull() const { return !value_ || value_->is_null(); }
bool FieldValue::isBool() const { return value_ && value_->is_boolean(); }
bool FieldValue::isNumber() const { return value_ && value_->is_number(); }
bool FieldValue::isString() const { return value_ && value_->is_string(); }
bool FieldValue::isArray() const { return value_ && value_->is_array(); }
bool FieldValue::isObject() const { return value_ && value_->is_object(); }

bool FieldValue::asBool(bool def) const { return isBool() ? value_->get<bool>() : def; }
// def is also the answer when numberAs has no result for the number.
int FieldValue::asInt(int def) const { return isNumber() ? codec::numberAs<int>(*value_).value_or(def) : def; }
float FieldValue::asFloat(float def) const { return isNumber() ? codec::numberAs<float>(*value_).value_or(def) : def; }
double FieldValue::asDouble(double def) const { return isNumber() ? value_->get<double>() : def; }
std::string FieldValue::asString(std::string def) const {
  return isString() ? value_->get<std::string>() : std::move(def);
}

// All elements must be numbers, including a third one that is then ignored: [1, 2, 7] gives (1,
// 2), but [1, 2, "a"] gives nothing.
std::optional<Vec2> FieldValue::asVec2() const {
  if (!isArray() || value_->size() < 2 || value_->size() > 3) return std::nullopt;
  for (auto& v : *value_)
    if (!v.is_number()) return std::nullopt;
  auto x = codec::numberAs<float>((*value_)[0]), y = codec::numberAs<float>((*value_)[1]);
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

std::optional<Vec3> FieldValue::asVec3() const {
  if (!isArray() || value_->size() < 2 || value_->size() > 3) return std::nullopt;
  for (auto& v : *value_)
    if (!v.is_number()) return std::nullopt;
  auto x = codec::numberAs<float>((*value_)[0]), y = codec::numberAs<float>((*value_)[1]);
  // With two elements z is a present 0, so the check below fails on z only when a third number was
  // given and could not be converted.
  auto z = value_->size() == 3 ? codec::numberAs<float>((*value_)[2]) : std::optional<float>(0.0f);
  if (!x || !y || !z) return std::nullopt;
  return Vec3{*x, *y, *z};
}

// The library reports size 1 for a plain number or text; here those count as 0, so loops over them
// do nothing.
std::size_t FieldValue::size() const { return isArray() || isObject() ? value_->size() : 0; }

FieldValue FieldValue::operator[](std::size_t index) const {
  if (!isArray() || index >= value_->size()) return {};
  return FieldValue(&(*value_)[index]);
}

FieldValue FieldValue::operator[](std::string_view member) const {
  if (!isObject()) return {};
  // find() is used because the library's const operator[] requires the key to exist.
  auto it = value_->find(member);
  return it == value_->end() ? FieldValue() : FieldValue(&*it);
}

std::vector<std::string> FieldValue::memberNames() const {
  std::vector<std::string> out;
  if (isObject())
    for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
  return out;
}

// The object must have "ref" as its sole member, so {"ref": "A", "x": 1} is ordinary data. An
// empty path is still a reference.
std::optional<std::string> FieldValue::refPath() const {
  if (!isObject() || value_->size() != 1) return std::nullopt;
  auto it = value_->find("ref");
  if (it == value_->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string FieldValue::dump() const { return value_ ? value_->dump() : "null"; }

}  // namespace engine
