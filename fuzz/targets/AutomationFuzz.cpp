// One line of the automation channel, against a small world, a store and the
// engine's commands. Commands that write files or run many frames are left
// out (screenshots, more than a few seconds of frames), so a run writes no
// file and each line stays quick.
#include <memory>

#include "engine/automation/AutomationChannel.h"
#include "engine/codec/Json.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

namespace {

bool leftOut(const engine::codec::Json& cmd) {
  if (!cmd.is_object()) return false;
  if (auto name = cmd.find("cmd"); name != cmd.end() && *name == "screenshot") return true;
  auto seconds = cmd.find("seconds");
  return seconds != cmd.end() && seconds->is_number() && seconds->get<double>() > 2;
}

}  // namespace

int automationLine(const std::uint8_t* data, std::size_t size) {
  static engine::PrefStore* store = new engine::PrefStore(":memory:");
  const std::string_view line = textOf(data, size);
  if (auto cmd = engine::codec::parseJson(line); cmd && leftOut(*cmd)) return 0;
  engine::PrefStore* before = engine::PrefStore::current();
  engine::PrefStore::setCurrent(store);
  engine::Engine::setSimulated(true);
  engine::Node* root = engine::Node::create("Canvas");
  engine::Node::create("Button", root);
  const std::string answer = engine::automation::handleLine(line);
  auto parsed = engine::codec::parseJson(answer);
  if (!parsed || !parsed->is_object() || !parsed->contains("ok")) fail("an answer that is not a JSON object: " + answer);
  engine::Engine::reset();
  engine::DeviceClock::reset();
  engine::PrefStore::setCurrent(before);
  return 0;
}

}  // namespace fuzz
