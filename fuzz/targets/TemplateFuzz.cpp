// Template, scene and stage files: parsed, and when they parse, built into
// node trees with every game component applying its fields.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/res/Template.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/startup/GameComponents.h"
#include "game/core/GameRun.h"

namespace fuzz {

int templateFile(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterGameComponents();
    return true;
  }();
  (void)registered;
  // A run of its own: whatever the tree's components start goes with it.
  GameRun run;
  std::string error;
  auto t = engine::Template::parse(textOf(data, size), "fuzz.json", &error);
  if (!t && error.empty()) fail("a refused template gives no reason");
  if (t) {
    t->instantiateAll(nullptr);
    engine::Engine::frame();
  }
  engine::Engine::reset();
  return 0;
}

}  // namespace fuzz
