/*
 * Hooks into the engine log from construction to destruction, so it must be created before the
 * code whose lines are wanted. The hook holds the object's address; has compares whole lines,
 * contains looks for a part.
 */
#pragma once
// Collects every log line while alive.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogLines {
 public:
  LogLines() {
    id_ = engine::log::addHook([this](engine::log::Level, const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { engine::log::removeHook(id_); }
  bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  bool contains(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};
