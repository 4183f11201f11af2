#include "engine/codec/Json.h"

#include "engine/codec/JsonQuickParse.h"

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

std::optional<Json> refuse(JsonFault* fault, std::string message, std::size_t byte = 0) {
  if (fault) *fault = {std::move(message), byte};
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
    return refuse(fault, "nested deeper than " + std::to_string(maxDepth) + " levels");
  } catch (const nlohmann::json::parse_error& e) {
    return refuse(fault, plainMessage(e), e.byte);
  } catch (const nlohmann::json::exception& e) {
    // out_of_range for a number no double holds (1e400), and the like
    return refuse(fault, plainMessage(e));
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
