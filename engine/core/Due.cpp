#include "engine/core/Due.h"

#include <algorithm>
#include <vector>


namespace engine::Due {
namespace {
struct Source {
  int id;
  std::function<double()> earliest;
};
// Sources are registered once by the subsystems that keep them (the routines,
// the tweens) and answer from their own state, so a reset has nothing to undo.
std::vector<Source>& sources() {
  static std::vector<Source> s;
  return s;
}
int nextId = 1;
double noted = kNever;
}  // namespace

double next() {
  double best = noted;
  for (const auto& s : sources()) best = std::min(best, s.earliest());
  return best;
}

int addSource(std::function<double()> earliest) {
  const int id = nextId++;
  sources().push_back({id, std::move(earliest)});
  return id;
}

void removeSource(int id) {
  std::erase_if(sources(), [id](const Source& s) { return s.id == id; });
}

void note(double gameTime) { noted = std::min(noted, gameTime); }

void beginFrame() { noted = kNever; }

}  // namespace engine::Due
