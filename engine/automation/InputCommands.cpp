// tap, drag and key: input injected as the window would, with the frames
// that a press, a move and a release take.
#include <cmath>

#include "engine/automation/BuiltinCommands.h"
#include "engine/automation/CommandFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/ui/Inspect.h"

namespace engine::automation {

namespace {

// Runs the press frame at p and answers who received the press: the
// developer overlay's window that kept it ("overlay:" and the window's name),
// else the top-most UI target under p (its path), else null.
Json pressAt(Vec2 p) {
  const std::string window = debugui::windowAt(p);
  Node* target = ui::raycastUi(p);
  Input::injectPointer(Input::PointerEvent::Down, p);
  Engine::frame();
  if (Input::pressHeld()) return "overlay:" + (window.empty() ? std::string("?") : window);
  return target ? Json(target->path()) : Json(nullptr);
}

Vec2 tapPoint(const Json& cmd) {
  if (cmd.contains("path")) return pointOf(cmd["path"], "path");
  auto x = optionalNumber(cmd, "x"), y = optionalNumber(cmd, "y");
  if (!x || !y) throw CommandError("tap needs \"path\" or \"x\" and \"y\"");
  return {float(*x), float(*y)};
}

}  // namespace

void addInputCommands() {
  addCommand("tap", [](const Json& cmd, Json& answer) {
    Vec2 p = tapPoint(cmd);
    answer["x"] = p.x;
    answer["y"] = p.y;
    answer["hit"] = pressAt(p);
    Input::injectPointer(Input::PointerEvent::Up, p);
    Engine::frame();
  });

  addCommand("drag", [](const Json& cmd, Json& answer) {
    if (!cmd.contains("from") || !cmd.contains("to")) throw CommandError("drag needs \"from\" and \"to\"");
    Vec2 from = pointOf(cmd["from"], "from");
    Vec2 to = pointOf(cmd["to"], "to");
    double seconds = secondsField(cmd, "seconds", 0.5);
    answer["from"] = Json::array({from.x, from.y});
    answer["to"] = Json::array({to.x, to.y});
    answer["hit"] = pressAt(from);
    long steps = std::max(1L, std::lround(seconds * 60.0));
    for (long i = 1; i <= steps; ++i) {
      float t = float(i) / float(steps);
      Input::injectPointer(Input::PointerEvent::Move, from + (to - from) * t);
      Engine::frame();
    }
    Input::injectPointer(Input::PointerEvent::Up, to);
    Engine::frame();
  });

  addCommand("key", [](const Json& cmd, Json&) {
    std::string key = requireString(cmd, "key");
    if (key.empty()) throw CommandError("\"key\" is empty");
    Input::injectKey(key);
    Engine::frame();
  });

  // Typed text for the focused text field (tap the field first).
  addCommand("text", [](const Json& cmd, Json&) {
    Input::injectText(requireString(cmd, "text"));
    Engine::frame();
  });
}

}  // namespace engine::automation
