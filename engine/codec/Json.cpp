#include "engine/codec/Json.h"

#include "engine/codec/JsonQuickParse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <new>

namespace engine::codec {

namespace {

struct TooDeep {};

// The message without nlohmann's "[json.exception.parse_error.101] " prefix.
std::string plainMessage(const std::exception& e) {
  std::string m = e.what();
  if (!m.empty() && m[0] == '[')
    if (auto close = m.find("] "); close != std::string::npos) m.erase(0, close + 2);
  return m;
}

enum class Fault { TooDeep, NumberOverflow };

// Where the parser stopped for a fault it gives no place for: the 1-based
// index of the first character of the bracket one level too deep, or of the
// first number no double holds; 0 when not found. The parser read the text
// up to there without a fault, so the first such place is the one.
std::size_t placeOf(std::string_view text, const JsonReadOptions& options, Fault kind) {
  const std::size_t n = text.size();
  int depth = 0;
  for (std::size_t i = 0; i < n;) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < n && text[i] != '"'; i += text[i] == '\\' ? 2 : 1) {
      }
      ++i;
    } else if (options.comments && c == '/' && i + 1 < n && text[i + 1] == '/') {
      i = std::min(n, text.find('\n', i));
    } else if (options.comments && c == '/' && i + 1 < n && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '[' || c == '{') {
      if (kind == Fault::TooDeep && depth >= options.maxDepth) return i + 1;
      ++depth;
      ++i;
    } else if (c == ']' || c == '}') {
      --depth;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i + 1;
      while (end < n && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
        ++end;
      if (kind == Fault::NumberOverflow) {
        const std::string number(text.substr(i, end - i));
        if (std::isinf(std::strtod(number.c_str(), nullptr))) return i + 1;
      }
      i = end;
    } else {
      ++i;
    }
  }
  return 0;
}

std::optional<Json> refuse(JsonFault* fault, std::string message, std::size_t byte = 0, bool syntax = false) {
  if (fault) *fault = {std::move(message), byte, syntax};
  return std::nullopt;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, JsonFault* fault, const JsonReadOptions& options) {
  // Most texts are plain ASCII and well formed: read quickly. Anything else
  // (and every fault, with its reason) goes to the full parser below.
  if (auto quick = detail::quickParse(text, options)) return quick;
  // The callback sees the depth of every value as it is read; throwing ends
  // the parse before the document grows any deeper.
  const int maxDepth = options.maxDepth;
  Json::parser_callback_t limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), limit, true, options.comments);
  } catch (const TooDeep&) {
    return refuse(fault, "nested deeper than " + std::to_string(maxDepth) + " levels",
                  placeOf(text, options, Fault::TooDeep));
  } catch (const nlohmann::json::parse_error& e) {
    return refuse(fault, plainMessage(e), e.byte, true);
  } catch (const nlohmann::json::exception& e) {
    // out_of_range for a number no double holds (1e400), and the like
    return refuse(fault, plainMessage(e), placeOf(text, options, Fault::NumberOverflow));
  } catch (const std::bad_alloc&) {
    return refuse(fault, "too large to read");
  }
}

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  JsonFault fault;
  auto j = parseJson(text, &fault);
  if (!j && error) *error = fault.message;
  return j;
}

}  // namespace engine::codec
