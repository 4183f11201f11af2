// The screens' costs: one dialog taken from the pool, filled and laid out
// (fresh from the template and reused), and one game-screen frame of the
// screen manager's per-frame checks.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/store/PrefStore.h"
#include "game/core/PoolManger.h"
#include "game/screens/PopUpPanel.h"
#include "game/startup/GameComponents.h"

namespace {

PopUpPanel* layer() {
  engine::Engine::reset();
  engine::Engine::setSimulated(true);
  RegisterGameComponents();
  engine::Node* n = engine::Node::create("PopUpPanel");
  auto* p = n->addComponent<PopUpPanel>();
  engine::Node::create("Idle", n)->setActive(false);
  return p;
}

// Opens a reward dialog and closes it again, so the pool hands back the same instance.
void BM_RewardDialogFromThePool(benchmark::State& state) {
  engine::PrefStore store(":memory:");
  engine::PrefStore::setCurrent(&store);
  PopUpPanel* p = layer();
  for (auto _ : state) {
    p->ShowReward("38.8", "获得现金奖励", "距离下次提现机会还差2关", true, nullptr);
    state.PauseTiming();
    p->Close(p->node()->find(PopUpPanel::kReward));
    engine::Engine::frame();  // the pool parks it
    state.ResumeTiming();
  }
  engine::Engine::reset();
  engine::PrefStore::setCurrent(nullptr);
}
BENCHMARK(BM_RewardDialogFromThePool)->Unit(benchmark::kMicrosecond);

// A fresh instance each time: the template instantiated, filled and laid out.
void BM_RewardDialogFresh(benchmark::State& state) {
  engine::PrefStore store(":memory:");
  engine::PrefStore::setCurrent(&store);
  PopUpPanel* p = layer();
  for (auto _ : state) {
    p->ShowReward("38.8", "获得现金奖励", "距离下次提现机会还差2关", true, nullptr);
    state.PauseTiming();
    PoolManger::This()->Clear(PopUpPanel::kReward);
    engine::Engine::frame();
    state.ResumeTiming();
  }
  engine::Engine::reset();
  engine::PrefStore::setCurrent(nullptr);
}
BENCHMARK(BM_RewardDialogFresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
