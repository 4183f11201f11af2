/*
 * Turns the loosely typed fields of a JSON command into checked C++ values, and reports a bad one
 * as a CommandError that names the field or the path. The optional readers do the type check and
 * treat a null like an absent field; requireString, requireNumber and secondsField build on them
 * and add only what absence means. A node path and a raw pair both leave pointOf as the same kind
 * of screen point.
 */
#include "engine/automation/CommandFields.h"

#include "engine/codec/Json.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Inspect.h"

namespace engine::automation {

std::optional<std::string> optionalString(const Json& cmd, const char* field) {
  auto it = cmd.find(field);
  if (it == cmd.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw CommandError(std::string("\"") + field + "\" should be a text");
  return it->get<std::string>();
}

std::string requireString(const Json& cmd, const char* field) {
  auto v = optionalString(cmd, field);
  if (!v) throw CommandError(std::string("missing \"") + field + "\"");
  return *v;
}

std::optional<double> optionalNumber(const Json& cmd, const char* field) {
  auto it = cmd.find(field);
  if (it == cmd.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw CommandError(std::string("\"") + field + "\" should be a number");
  return it->get<double>();
}

double requireNumber(const Json& cmd, const char* field) {
  auto v = optionalNumber(cmd, field);
  if (!v) throw CommandError(std::string("missing \"") + field + "\"");
  return *v;
}

// The default is returned before the range check, so a caller's own default is not held to the
// limit.
double secondsField(const Json& cmd, const char* field, std::optional<double> def) {
  auto v = optionalNumber(cmd, field);
  if (!v && def) return *def;
  if (!v) throw CommandError(std::string("missing \"") + field + "\"");
  if (*v < 0 || *v > kMaxCommandSeconds)
    throw CommandError(std::string("\"") + field + "\" should be between 0 and " +
                       std::to_string(long(kMaxCommandSeconds)));
  return *v;
}

Node* requireNode(const std::string& path) {
  Node* n = World::find(path);
  if (!n) throw CommandError("no node at \"" + path + "\"");
  return n;
}

Vec2 pointOf(const Json& value, const char* field) {
  if (value.is_string()) {
    Node* n = requireNode(value.get<std::string>());
    if (!n->activeInHierarchy()) throw CommandError("node \"" + n->path() + "\" is not shown");
    return ui::screenRect(*n).centre();
  }
  // A pair with an element that numberAs turns down falls through to the same error as a wrong
  // shape.
  if (value.is_array() && value.size() == 2) {
    auto x = codec::numberAs<float>(value[0]), y = codec::numberAs<float>(value[1]);
    if (x && y) return {*x, *y};
  }
  throw CommandError(std::string("\"") + field + "\" should be [x, y] or a node path");
}

}  // namespace engine::automation
