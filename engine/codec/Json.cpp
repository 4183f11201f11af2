#include "engine/codec/Json.h"

namespace engine::codec {

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine::codec
