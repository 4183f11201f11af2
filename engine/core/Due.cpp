#include "engine/core/Due.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"

namespace engine::Due {
namespace {
struct Source {
  int id;
  std::function<double(double)> earliest;
};
// Sources are registered once by the subsystems that keep them (the routines,
// the tweens) and answer from their own state, so a reset has nothing to undo.
std::vector<Source>& sources() {
  static std::vector<Source> s;
  return s;
}
int nextId = 1;
double noted = kNever;
// Moments this close to now are met by any next frame.
constexpr double kSlack = 1e-7;
}  // namespace

double next() {
  const double now = Time::timePrecise() + kSlack;
  double best = noted > now ? noted : kNever;
  for (const auto& s : sources()) {
    const double t = s.earliest(now);
    if (t > now && t < best) best = t;
  }
  return best;
}

int addSource(std::function<double(double)> earliest) {
  const int id = nextId++;
  sources().push_back({id, std::move(earliest)});
  return id;
}

void removeSource(int id) {
  std::erase_if(sources(), [id](const Source& s) { return s.id == id; });
}

void note(double gameTime) {
  if (gameTime > Time::timePrecise() + kSlack) noted = std::min(noted, gameTime);
}

void beginFrame() { noted = kNever; }

}  // namespace engine::Due
