/*
 * Turns JSON text into a tree of settings and answers lookups by dotted key. Loading a path reads
 * the file under a size cap and hands its text to the parser; a failure on the way is logged and
 * gives a Config that holds no values but still knows its source. The accessors share one lookup
 * that returns a pointer into the tree or null. They answer a missing value with the caller's
 * default silently, and a value of another kind with a warning as well. Copies of a Config share
 * one tree, which is const once stored in them.
 */
#include "engine/core/Config.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include "engine/codec/Json.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::json;

// The empty object as root lets lookups run on a Config that loaded nothing: they simply miss,
// with no separate check for that state.
struct Config::Impl {
  std::string source;
  bool loaded = false;
  Json root = Json::object();
};

namespace {

// A configuration is a page of endpoints and keys.
constexpr std::size_t kMaxConfigBytes = 1u << 20;

// The atomic covers the pointer alone, not the life of the Config behind it: that object must
// outlive every use a reader makes of what current() gave it.
std::atomic<const Config*> currentConfig{nullptr};

// At most nine digits, so std::stoul cannot overflow: 999999999 passes, a ten-digit part does not.
// An empty part, as in "list..0", is refused too.
bool isIndex(std::string_view s) {
  return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Follows a dotted key through objects and arrays. A member whose own name
// holds dots is found too: the longest name that matches wins.
const Json* find(const Json& root, std::string_view key) {
  if (key.empty()) return nullptr;
  const Json* node = &root;
  while (!key.empty()) {
    if (node->is_object()) {
      // Try the whole rest as one name, then ever shorter dotted prefixes.
      size_t end = key.size();
      // For "time.urls.0" this tries "time.urls.0", "time.urls", then "time", and goes on with
      // "urls.0" inside the match. A match is final: with {"a.b": 1, "a": {"b": {"c": 2}}} the key
      // "a.b.c" takes "a.b", cannot descend into the number and answers null.
      for (;;) {
        auto it = node->find(std::string(key.substr(0, end)));
        if (it != node->end()) {
          node = &*it;
          break;
        }
        // key[end] is the dot that ended the last try, so the search starts one before it;
        // otherwise it would find the same dot forever. Refusing a dot at 0 keeps end above zero,
        // so end - 1 cannot wrap.
        size_t dot = key.rfind('.', end - 1);
        if (dot == std::string_view::npos || dot == 0) return nullptr;
        end = dot;
      }
      key.remove_prefix(end);
    } else if (node->is_array()) {
      size_t dot = key.find('.');
      std::string_view part = key.substr(0, dot);
      if (!isIndex(part)) return nullptr;
      size_t index = std::stoul(std::string(part));
      if (index >= node->size()) return nullptr;
      node = &(*node)[index];
      key.remove_prefix(part.size());
    } else {
      return nullptr;
    }
    if (!key.empty()) {
      // What is left must be a dot and a further name. A trailing dot, as in "time.", names
      // nothing and misses.
      if (key.front() != '.') return nullptr;
      key.remove_prefix(1);
      if (key.empty()) return nullptr;
    }
  }
  return node;
}

void wrongKind(const std::string& source, std::string_view key, const char* wanted) {
  log::warning("config " + source + ": \"" + std::string(key) + "\" is not " + wanted + "; using the default");
}

// Line and column of a byte offset, for error lines that point into the file
// without quoting it (the file holds secrets).
std::string position(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A reason without the quoted piece of the text it may carry ("number
// overflow parsing '1e400'" -> "number overflow parsing").
std::string unquoted(std::string message) {
  if (auto quote = message.find('\''); quote != std::string::npos) message.erase(quote);
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

}  // namespace

Config::Config() : impl_(std::make_shared<Impl>()) {}
Config::~Config() = default;
Config::Config(const Config&) = default;
Config& Config::operator=(const Config&) = default;
// Copies the pointer instead of moving it: the accessors dereference impl_ without a check, so a
// moved-from Config must keep a valid one.
Config::Config(Config&& o) noexcept : impl_(o.impl_) {}
Config& Config::operator=(Config&& o) noexcept {
  impl_ = o.impl_;
  return *this;
}

Config Config::load(const std::string& path) {
  // Keeps the path as the source, so later messages can still name it, while loaded() stays false.
  auto defaults = [&] {
    Config c;
    auto impl = std::make_shared<Impl>();
    impl->source = path;
    c.impl_ = std::move(impl);
    return c;
  };
  std::error_code ec;
  // The error_code form answers false instead of throwing, so a path that cannot be examined ends
  // here as well.
  if (!std::filesystem::exists(path, ec)) {
    log::info("config " + path + " not found; using defaults");
    return defaults();
  }
  std::string why;
  // The cap is 1048576 bytes; a file of exactly that size is still read.
  auto text = files::readRegular(path, kMaxConfigBytes, &why);
  if (!text) {
    log::error("config " + path + " cannot be read (" + why + "); using defaults");
    return defaults();
  }
  return parse(*text, path);
}

Config Config::parse(std::string_view text, const std::string& sourceName) {
  auto impl = std::make_shared<Impl>();
  impl->source = sourceName;
  Config c;
  // The byte in a fault is taken to count from 1, with 0 for no known place: byte 4 becomes offset
  // 3 for position().
  codec::JsonFault fault;
  auto read = codec::parseJson(text, &fault);
  if (!read) {
    // The parser's message quotes the text near the fault (the file holds
    // secrets): only syntax faults' places and the other kinds' reasons are told.
    const std::string where = fault.byte > 0 ? " at " + position(text, fault.byte - 1) + " (byte " +
                                                   std::to_string(fault.byte) + ")"
                                             : std::string();
    if (fault.syntax)
      log::error("config " + sourceName + " is malformed" + where + "; using defaults");
    else
      log::error("config " + sourceName + " cannot be read (" + unquoted(fault.message) + ")" + where +
                 "; using defaults");
    c.impl_ = impl;
    return c;
  }
  Json parsed = std::move(*read);
  // A list or a bare number is valid JSON but has no named members at the top, so it is refused
  // and the root stays the empty object.
  if (!parsed.is_object()) {
    log::error("config " + sourceName + " does not hold a JSON object; using defaults");
    c.impl_ = impl;
    return c;
  }
  impl->root = std::move(parsed);
  impl->loaded = true;
  c.impl_ = impl;
  return c;
}

bool Config::loaded() const { return impl_->loaded; }
const std::string& Config::source() const { return impl_->source; }

// A member whose value is JSON null counts as present here, though the typed getters treat it as
// the wrong kind.
bool Config::has(std::string_view key) const { return find(impl_->root, key) != nullptr; }

std::string Config::getString(std::string_view key, std::string_view def) const {
  const Json* v = find(impl_->root, key);
  if (!v) return std::string(def);
  if (!v->is_string()) {
    wrongKind(impl_->source, key, "a string");
    return std::string(def);
  }
  return v->get<std::string>();
}

int Config::getInt(std::string_view key, int def) const {
  const Json* v = find(impl_->root, key);
  if (!v) return def;
  if (v->is_number()) {
    // A double holds every int exactly, so the range test is exact at both ends. 3.0 is accepted
    // as 3, while 3.5 and 2147483648 fall through to the warning.
    double d = v->get<double>();
    if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
      return v->is_number_integer() ? int(v->get<long long>()) : int(d);
    }
  }
  wrongKind(impl_->source, key, "a whole number");
  return def;
}

double Config::getDouble(std::string_view key, double def) const {
  const Json* v = find(impl_->root, key);
  if (!v) return def;
  if (!v->is_number()) {
    wrongKind(impl_->source, key, "a number");
    return def;
  }
  return v->get<double>();
}

bool Config::getBool(std::string_view key, bool def) const {
  const Json* v = find(impl_->root, key);
  if (!v) return def;
  if (v->is_boolean()) return v->get<bool>();
  wrongKind(impl_->source, key, "true or false");
  return def;
}

std::vector<std::string> Config::getStringList(std::string_view key) const {
  std::vector<std::string> out;
  const Json* v = find(impl_->root, key);
  if (!v) return out;
  if (!v->is_array()) {
    wrongKind(impl_->source, key, "a list");
    return out;
  }
  for (const auto& item : *v) {
    if (item.is_string()) {
      out.push_back(item.get<std::string>());
    } else {
      // Each dropped item logs its own line, and the items after it move up, so positions in the
      // result may differ from those in the file.
      wrongKind(impl_->source, key, "a list of strings (an item left out)");
    }
  }
  return out;
}

const Config* Config::current() { return currentConfig.load(); }
void Config::setCurrent(const Config* config) { currentConfig.store(config); }

}  // namespace engine
