#include "game/sdk/MdRecorder.h"

#include "game/core/GameRun.h"

namespace MdRecorder {
namespace {
// This run's record.
struct Recorded {
  std::vector<MdEvent> all;
};
std::vector<MdEvent>& store() { return GameRun::current().get<Recorded>().all; }
}  // namespace

void record(const MdEvent& event) { store().push_back(event); }
const std::vector<MdEvent>& events() { return store(); }
void clear() { store().clear(); }
}  // namespace MdRecorder
