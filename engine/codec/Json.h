#pragma once
// JSON helpers for records read by field name. Include only where JSON is
// handled: this pulls in nlohmann/json.
//
// parseJson is the one way text from outside the program (files, the
// network, the automation channel, the store) becomes JSON: it never throws,
// and it refuses documents nested deeper than kJsonMaxDepth, so that reading,
// copying or writing a document cannot run out of stack.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

using Json = nlohmann::json;

// Deep enough for every file and message the game knows (a scene nests a
// few dozen levels), far below what the stack can take.
constexpr int kJsonMaxDepth = 256;

struct JsonReadOptions {
  bool comments = false;  // allow // and /* */ (authored files)
  int maxDepth = kJsonMaxDepth;
};

// Why a text was refused: the parser's message (without its
// "[json.exception...]" prefix) and the 1-based index of the place: the
// last character read for a syntax fault, the start of the bracket one level
// too deep or of the number no double holds (0 when the fault has no place,
// as for a text too large to read).
struct JsonFault {
  std::string message;
  std::size_t byte = 0;
  bool syntax = false;  // a syntax fault: its message quotes the text there
};

// The parsed document, or nothing (with the reason in *fault).
std::optional<Json> parseJson(std::string_view text, JsonFault* fault, const JsonReadOptions& options = {});
// The same, with the reason as one line in *error.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// A JSON number as T when T holds it (an integer type: truncated toward
// zero; a floating type: within its range); nothing otherwise. Converting a
// number a type cannot hold is undefined, so every reader goes through this.
template <class T>
std::optional<T> numberAs(const Json& v) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!v.is_number()) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      const auto i = v.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return std::nullopt;
      } else {
        if (i < 0) return std::nullopt;
      }
      if (static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()) && i > 0)
        return std::nullopt;
      return static_cast<T>(i);
    }
    const double d = std::trunc(v.get<double>());
    // Within the range, with the bounds as doubles (2^63 and the like are exact).
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d < 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1)))
      return std::nullopt;
    return static_cast<T>(d);
  } else {
    const double d = v.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) return std::nullopt;
    return static_cast<T>(d);
  }
}

// Sets out from member `name` of object j when it is present and of a
// matching kind; otherwise out keeps its value (a record's default). A
// number read into an int is truncated toward zero, as record readers do.
template <class T>
void readField(const Json& j, const char* name, T& out) {
  if (!j.is_object()) return;
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->template get<bool>();
  } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
    // A number the field cannot hold keeps the default, like one of another kind.
    if (auto n = numberAs<T>(*it)) out = *n;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->template get<std::string>();
  } else {
    try {
      out = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
      // a member of the wrong shape keeps the default, like a missing one
    }
  }
}

}  // namespace engine::codec
