#pragma once
// Every analytics event the game sent in this run, in order. Tests and the
// automation channel read it; the SDK gets each event as well.
#include <cstddef>
#include <vector>

#include "game/sdk/MdEvent.h"

namespace MdRecorder {
void record(const MdEvent& event);
const std::vector<MdEvent>& events();
void clear();
}  // namespace MdRecorder
