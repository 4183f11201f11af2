/*
 * Registers a log hook on construction, copies each line it is handed into a vector, and removes
 * the hook on destruction, so tests can search what was logged in between.
 */
#pragma once
// Collects the engine log lines written while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Line {
    engine::log::Level level;
    std::string text;
  };
  LogCapture() {
    id_ = engine::log::addHook([this](engine::log::Level l, const std::string& t) { lines_.push_back({l, t}); });
  }
  ~LogCapture() { engine::log::removeHook(id_); }
  // The hook holds this object's address and id_ is removed once, so a copy would remove the same
  // hook again.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Lines of at least `level` that contain `part`.
  int count(std::string_view part, engine::log::Level level = engine::log::Level::Info) const {
    int n = 0;
    // A line counts once however often it contains the part; an empty part matches every line of
    // sufficient level.
    for (auto& l : lines_)
      if (l.level >= level && l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  bool has(std::string_view part, engine::log::Level level = engine::log::Level::Info) const {
    return count(part, level) > 0;
  }
  void clear() { lines_.clear(); }

 private:
  int id_ = 0;
  std::vector<Line> lines_;
};

}  // namespace testsupport
