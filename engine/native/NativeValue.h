#pragma once
// Typed values of a call into the native side of the platform (static methods
// of a bridge class): positional arguments and one typed result. Kept free of
// any game name so that both the game's bridge and the desktop stand-in of the
// native SDK can speak it.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::native {

// A string map handed over as a java.util.HashMap: entries in the caller's
// enumeration order (one "put" per entry).
using StringMap = std::vector<std::pair<std::string, std::string>>;

enum class ArgType { String, Int, Float, Long, Double, Bool, Map };

// One positional argument with its Java type. Constructors are explicit per
// type so that a string literal never turns into a bool.
class Arg {
 public:
  Arg(std::string v) : v_(std::in_place_index<0>, std::move(v)) {}
  Arg(const char* v) : v_(std::in_place_index<0>, v ? v : "") {}
  Arg(std::int32_t v) : v_(std::in_place_index<1>, v) {}
  Arg(float v) : v_(std::in_place_index<2>, v) {}
  Arg(std::int64_t v) : v_(std::in_place_index<3>, v) {}
  Arg(double v) : v_(std::in_place_index<4>, v) {}
  Arg(bool v) : v_(std::in_place_index<5>, v) {}
  // A null map (std::nullopt) is passed as Java null.
  Arg(std::optional<StringMap> v) : v_(std::in_place_index<6>, std::move(v)) {}
  Arg(StringMap v) : v_(std::in_place_index<6>, std::move(v)) {}

  ArgType type() const { return static_cast<ArgType>(v_.index()); }
  const std::string& asString() const { return std::get<0>(v_); }
  std::int32_t asInt() const { return std::get<1>(v_); }
  float asFloat() const { return std::get<2>(v_); }
  std::int64_t asLong() const { return std::get<3>(v_); }
  double asDouble() const { return std::get<4>(v_); }
  bool asBool() const { return std::get<5>(v_); }
  const std::optional<StringMap>& asMap() const { return std::get<6>(v_); }

  bool operator==(const Arg&) const = default;

 private:
  std::variant<std::string, std::int32_t, float, std::int64_t, double, bool,
               std::optional<StringMap>>
      v_;
};

using Args = std::vector<Arg>;

// What the caller expects back; a JNI side picks the call variant from it.
enum class ResultKind { Void, Bool, Int, String };

// The answer of a call: nothing, or a value of the expected kind.
class Result {
 public:
  Result() = default;
  Result(bool v) : v_(v) {}
  Result(std::int32_t v) : v_(v) {}
  Result(std::string v) : v_(std::move(v)) {}
  Result(const char* v) : v_(std::string(v ? v : "")) {}

  ResultKind kind() const { return static_cast<ResultKind>(v_.index()); }
  bool isVoid() const { return v_.index() == 0; }
  const bool* ifBool() const { return std::get_if<bool>(&v_); }
  const std::int32_t* ifInt() const { return std::get_if<std::int32_t>(&v_); }
  const std::string* ifString() const { return std::get_if<std::string>(&v_); }

  bool operator==(const Result&) const = default;

 private:
  std::variant<std::monostate, bool, std::int32_t, std::string> v_;
};

const char* argTypeName(ArgType t);
const char* resultKindName(ResultKind k);

// Readable one-line forms for logs: strings quoted, maps as {k: v, ...}.
std::string describe(const Arg& a);
std::string describe(const Args& args);
std::string describe(const Result& r);
// Test frameworks print values with these.
void PrintTo(const Arg& a, std::ostream* os);
void PrintTo(const Result& r, std::ostream* os);

}  // namespace engine::native
