// The cost of one simulated frame of the loop with 1,000 nodes (each with a
// component that updates) and 1,000 routines waiting on the scheduler: the
// per-frame overhead every scene pays. Goal: under 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "game/core/Timer.h"

namespace {

struct Ticker : engine::Component {
  int frames = 0;
  void update() override { ++frames; }
};

engine::Routine waitLong() {
  for (;;) co_await engine::wait(1e9);
}

void BM_FrameWith1000NodesAnd1000Routines(benchmark::State& state) {
  engine::Engine::reset();
  engine::Engine::setSimulated(true);
  const bool viaTimer = state.range(0) != 0;
  engine::Node* root = engine::Node::create("Root");
  for (int i = 0; i < 1000; ++i) {
    engine::Node* n = engine::Node::create(std::string("Node").append(std::to_string(i)), root);
    n->addComponent<Ticker>();
    if (viaTimer) Timer::StartSchedule(n, 1e9f, [] {}, std::string("k").append(std::to_string(i)), true);
    else engine::Routines::start(n, waitLong());
  }
  engine::Engine::frame();  // first frame: every start()
  for (auto _ : state) engine::Engine::frame();
  state.SetLabel(viaTimer ? "keyed Timer loops" : "plain routines");
  Timer::Reset();
  engine::Engine::reset();
}
BENCHMARK(BM_FrameWith1000NodesAnd1000Routines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
