#pragma once
// Runs a call of the frame loop's own (a lifecycle call, a tween's callback);
// an exception is logged and ends only that call.
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string("exception in ") + what + ": " + e.what());
  } catch (...) {
    log::error(std::string("exception in ") + what);
  }
}

}  // namespace engine
