#include "game/sdk/MdRecorder.h"

namespace MdRecorder {
namespace {
std::vector<MdEvent>& store() {
  static std::vector<MdEvent> all;
  return all;
}
}  // namespace

void record(const MdEvent& event) { store().push_back(event); }
const std::vector<MdEvent>& events() { return store(); }
void clear() { store().clear(); }
}  // namespace MdRecorder
