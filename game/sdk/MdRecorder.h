#pragma once
// The analytics events the game sent in this run, in order: the newest
// kKept of them, so a long session does not grow the record without end.
// Tests read it; the SDK gets each event as well.
#include <cstddef>
#include <deque>

#include "game/sdk/MdEvent.h"

namespace MdRecorder {
inline constexpr std::size_t kKept = 10000;
void record(const MdEvent& event);
const std::deque<MdEvent>& events();
// Events recorded in this run, those let go included.
std::size_t count();
void clear();
// Starts the record anew keeping the newest n events (for tests; the run's
// next record keeps kKept again).
void keepNewest(std::size_t n);
}  // namespace MdRecorder
