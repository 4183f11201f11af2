/*
 * Keeps the analytics events in a bounded store held by the current GameRun, so each function
 * works on the record of whichever run is current.
 */
#include "game/sdk/MdRecorder.h"

#include "engine/core/RecentRecords.h"
#include "game/core/GameRun.h"

namespace MdRecorder {
namespace {
// This run's record.
struct Recorded {
  engine::RecentRecords<MdEvent> all{kKept};
};
engine::RecentRecords<MdEvent>& store() { return GameRun::current().get<Recorded>().all; }
}  // namespace

void record(const MdEvent& event) { store().add(event); }
const std::deque<MdEvent>& events() { return store().kept(); }
std::size_t count() { return store().count(); }
void clear() { store().clear(); }
// Replaces the whole store, so the events held so far go too.
void keepNewest(std::size_t n) { store() = engine::RecentRecords<MdEvent>(n); }
}  // namespace MdRecorder
