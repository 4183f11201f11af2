/*
 * Answers commands given as lines of JSON, one answer line for each command. run() reads and
 * answers on the calling thread until the input ends or a quit is asked for. In the window build
 * startReader() reads on a thread of its own and queues the lines, and pump() answers them on its
 * caller's thread, so handlers do not run on the reader thread. Both ways end in handleLine(),
 * which finds the handler by name in a shared table. The built-in commands enter that table on
 * first use.
 */
#include "engine/automation/AutomationChannel.h"

#include <atomic>
#include <deque>
#include <istream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "engine/automation/BuiltinCommands.h"
#include "engine/codec/Json.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::automation {

using Json = nlohmann::json;

namespace {

struct State {
  // The transparent comparison lets hasCommand() search with a string_view without building a
  // string.
  std::map<std::string, Handler, std::less<>> handlers;
  bool builtins = false;
  bool quit = false;
};
State& state() {
  static State s;
  return s;
}

void addQuitAndRecords() {
  addCommand("quit", [](const Json&, Json&) {
    // The flag ends run() or pump() after this command's own answer has been written; the engine
    // is told separately, for its own loop.
    state().quit = true;
    Engine::requestQuit();
  });
  // Empty until the application registers the real records.
  addCommand("events", [](const Json&, Json& a) { a["events"] = Json::array(); });
  addCommand("sdk.calls", [](const Json&, Json& a) { a["calls"] = Json::array(); });
  // The throw becomes an answer with ok false and this text as its error.
  addCommand("sdk.set", [](const Json&, Json&) { throw CommandError("no desktop SDK in this run"); });
}

void ensureBuiltins() {
  State& s = state();
  if (s.builtins) return;
  // Set before the registrations, because addCommand() calls back into this function and would
  // otherwise recurse without end.
  s.builtins = true;
  // Registered before any application command, which may replace them.
  addNodeCommands();
  addInputCommands();
  addTimeCommands();
  addPrefsCommands();
  addScreenCommands();
  addQuitAndRecords();
}

// Without indentation a dump has no line breaks, which keeps an answer on one line. Invalid UTF-8
// is replaced, where the default would throw.
std::string dumpValue(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// "ok" first, then the id, then the command's own fields.
std::string dumpLine(const Json& answer) {
  // Put together by hand because a Json object walks its keys in sorted order: calls, id, ok would
  // come out that way, and here becomes ok, id, calls.
  std::string line = "{\"ok\":" + dumpValue(answer.value("ok", false));
  if (auto id = answer.find("id"); id != answer.end()) line += ",\"id\":" + dumpValue(*id);
  for (auto it = answer.begin(); it != answer.end(); ++it) {
    if (it.key() == "ok" || it.key() == "id") continue;
    line += "," + dumpValue(it.key()) + ":" + dumpValue(it.value());
  }
  return line + "}";
}

// A piece of the input quoted in an error: never more than a short line,
// cut at the start of a character.
std::string excerpt(std::string_view text, std::size_t max = 120) {
  if (text.size() <= max) return std::string(text);
  // text[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut moves
  // back: with a three-byte character at bytes 118 to 120 and a limit of 120, it goes to 118 and
  // the whole character is dropped.
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

const std::string kTooLong = "line too long: a command is at most " + std::to_string(kMaxLineBytes) + " bytes";

enum class LineRead { Line, TooLong, End };

// One line of at most kMaxLineBytes; the rest of a longer line is read
// and dropped, never held.
LineRead readCommandLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (!buf) return LineRead::End;
  for (;;) {
    // Kept as an int so that a byte 0xFF is not taken for the end of input.
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts as a line; the next call then reports the end.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    // Tested before the byte is added, so a line of exactly kMaxLineBytes passes and one byte more
    // is refused. A carriage return counts as one of those bytes.
    if (line.size() == kMaxLineBytes) {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      line.clear();
      return LineRead::TooLong;
    }
    line.push_back(char(c));
  }
}

Json failure(const Json* id, const std::string& message) {
  Json a = Json::object();
  a["ok"] = false;
  if (id) a["id"] = *id;
  a["error"] = message;
  return a;
}

}  // namespace

void addCommand(std::string name, Handler handler) {
  ensureBuiltins();
  // Assignment replaces an existing handler, so the last registration of a name wins.
  state().handlers[std::move(name)] = std::move(handler);
}

bool hasCommand(std::string_view name) {
  ensureBuiltins();
  return state().handlers.find(name) != state().handlers.end();
}

std::vector<std::string> commandNames() {
  ensureBuiltins();
  std::vector<std::string> out;
  for (auto& [name, h] : state().handlers) out.push_back(name);
  return out;
}

bool quitRequested() { return state().quit; }

std::string handleLine(std::string_view line) {
  ensureBuiltins();
  codec::JsonFault fault;
  auto parsed = codec::parseJson(line, &fault);
  if (!parsed) return dumpLine(failure(nullptr, "malformed command: " + excerpt(fault.message, 240)));
  Json cmd = std::move(*parsed);
  if (!cmd.is_object()) return dumpLine(failure(nullptr, "a command is a JSON object"));
  // Points into cmd, which therefore has to outlive the answers below. The id may be any JSON
  // value and is echoed as it came.
  const Json* id = cmd.contains("id") ? &cmd["id"] : nullptr;
  auto name = cmd.find("cmd");
  if (name == cmd.end() || !name->is_string()) return dumpLine(failure(id, "missing \"cmd\""));
  auto handler = state().handlers.find(name->get<std::string>());
  if (handler == state().handlers.end())
    return dumpLine(failure(id, "unknown command: " + excerpt(name->get<std::string>())));
  Json answer = Json::object();
  answer["ok"] = true;
  if (id) answer["id"] = *id;
  try {
    handler->second(cmd, answer);
  } catch (const CommandError& e) {
    // A refusal by the command is answered with its own message. The answer is built afresh, so
    // fields the handler had already filled in are dropped.
    return dumpLine(failure(id, e.what()));
  } catch (const std::exception& e) {
    // Other exceptions are logged as well and answered with the command's name; the session goes
    // on.
    log::error(std::string("automation: ") + name->get<std::string>() + " failed: " + e.what());
    return dumpLine(failure(id, name->get<std::string>() + " failed: " + e.what()));
  }
  // Set again in case the handler wrote its own ok field.
  answer["ok"] = true;
  return dumpLine(answer);
}

// Returns the number of answers written, refusals of overlong lines included. Blank lines get no
// answer and are not counted, so a caller that pairs answers with lines must leave them out.
long run(std::istream& in, std::ostream& out) {
  Engine::setSimulated(true);
  state().quit = false;  // a new session
  long count = 0;
  std::string line;
  // A quit signal interrupts the blocked read as well.
  while (!state().quit && !Engine::quitRequested()) {
    const LineRead read = readCommandLine(in, line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      out << dumpLine(failure(nullptr, kTooLong)) << '\n';
      out.flush();
      ++count;
      continue;
    }
    // Input with CRLF line ends leaves a carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << handleLine(line) << '\n';
    out.flush();
    ++count;
  }
  // The end of the input counts as a quit too, so quitRequested() is true after any return from
  // here.
  state().quit = true;
  return count;
}

// ---- the reader thread of the window build ----

namespace {
struct Reader {
  // Guards lines, which the reader thread fills and pump() empties; ended is atomic because it is
  // set and read outside the lock.
  std::mutex mutex;
  std::deque<std::optional<std::string>> lines;  // nothing: a line too long to take
  std::atomic<bool> ended{false};
  std::thread thread;
  std::ostream* out = nullptr;
};
Reader& reader() {
  static Reader r;
  return r;
}
}  // namespace

// Both streams are kept by reference and must outlive their use by the thread and by pump().
// Before a second start stopReader() has to be called: assigning to a std::thread that is still
// joinable ends the program.
void startReader(std::istream& in, std::ostream& out) {
  Engine::setSimulated(true);
  Reader& r = reader();
  state().quit = false;  // a new session
  r.ended = false;
  {
    std::lock_guard lock(r.mutex);
    r.lines.clear();
  }
  r.out = &out;
  r.ended = false;
  r.thread = std::thread([&in, &r] {
    std::string line;
    for (LineRead read; (read = readCommandLine(in, line)) != LineRead::End;) {
      // Locked only to queue the line, not during the blocking read, so pump() does not wait for
      // input.
      std::lock_guard lock(r.mutex);
      if (read == LineRead::TooLong) r.lines.emplace_back();
      else r.lines.emplace_back(line);
    }
    r.ended = true;
  });
}

void pump() {
  Reader& r = reader();
  for (;;) {
    std::optional<std::string> line;
    {
      // The lock is released before the command runs, so a slow handler does not hold up the
      // reader.
      std::lock_guard lock(r.mutex);
      if (r.lines.empty()) break;
      line = std::move(r.lines.front());
      r.lines.pop_front();
    }
    if (!line) {
      *r.out << dumpLine(failure(nullptr, kTooLong)) << '\n';
      r.out->flush();
      continue;
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    if (line->find_first_not_of(" \t") == std::string::npos) continue;
    *r.out << handleLine(*line) << '\n';
    r.out->flush();
    // Lines queued behind a quit are left unanswered.
    if (state().quit) return;
  }
  // Once the input has ended the game is asked to quit, as if the command had been sent.
  if (r.ended) {
    state().quit = true;
    Engine::requestQuit();
  }
}

// Forgets the application's commands as well; the built-in ones are registered again on the next
// use.
void reset() {
  State& s = state();
  s.handlers.clear();
  s.builtins = false;
  s.quit = false;
  Reader& r = reader();
  std::lock_guard lock(r.mutex);
  r.lines.clear();
  r.ended = false;
}

void stopReader() {
  // The reader blocks on input; it ends with the input (the process exit
  // closes it), so it is let go rather than joined.
  if (reader().thread.joinable()) reader().thread.detach();
}

}  // namespace engine::automation
