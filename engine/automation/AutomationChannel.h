#pragma once
// The automation channel: a test or a QA script drives the game as a player
// would, with one JSON command per line and one JSON answer per line
// (docs/automation.md describes every command):
//
//   {"cmd": "tap", "path": "Canvas/Panel/OkBtn", "id": 7}
//   {"ok": true, "id": 7, "x": 375.0, "y": 1210.0, "hit": "Canvas/Panel/OkBtn"}
//
// The engine's commands (tree, find, tap, drag, key, advance, clock, prefs.*,
// screenshot, quit) are built in; the application adds its own by name (the
// SDK records and switches: events, sdk.calls, sdk.set).
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::automation {

// Thrown by a handler: the answer becomes {"ok": false, "error": message}.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the command, adds its fields to the answer ({"ok": true} and the id
// are filled in by the channel).
using Handler = std::function<void(const nlohmann::json& command, nlohmann::json& answer)>;

// Registers or replaces a command.
void addCommand(std::string name, Handler handler);
bool hasCommand(std::string_view name);
std::vector<std::string> commandNames();

// The longest command line taken; a longer one is answered with a short
// error (never echoed) and dropped as it is read.
inline constexpr std::size_t kMaxLineBytes = std::size_t(1) << 20;

// One line in, one answer line out (without the line break). Never throws.
std::string handleLine(std::string_view line);

// Whether a quit command was answered.
bool quitRequested();
// Back to the built-in commands only, no quit answered, no queued lines (a
// new session; tests).
void reset();

// Reads commands from `in` until quit or the end of input, writing each
// answer to `out` and flushing it. Simulated time; no frame runs between
// commands unless a command runs frames. Answers the number of commands.
long run(std::istream& in, std::ostream& out);

// With a window: a reader thread queues the lines of `in`; pump() answers the
// queued commands and is called between frames by the window loop. The end
// of input counts as quit.
void startReader(std::istream& in, std::ostream& out);
void pump();
void stopReader();

}  // namespace engine::automation
