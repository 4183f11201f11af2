// The board's costs: building the largest stage with its picture (goal under
// 16 ms, so settlement builds the next level within one frame), one frame of
// the board with a full bar drawn by the software renderer at 750 x 1334
// (goal under 8 ms), and one drop test of a piece on that board (goal under
// 50 us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/geom/ShapeMesh.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/UiComponents.h"
#include "game/core/UserData.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/Item_pictrue.h"
#include "game/puzzle/PuzzleComponents.h"

namespace fs = std::filesystem;

namespace {

struct Board {
  fs::path dir;
  std::unique_ptr<engine::PrefStore> store;
  Game* game = nullptr;
  int largest = 0;

  Board() {
    dir = fs::temp_directory_path() / ("puzzle-bench-board-" + std::to_string(getpid()));
    fs::create_directories(dir);
    store = std::make_unique<engine::PrefStore>((dir / "prefs.db").string());
    engine::PrefStore::setCurrent(store.get());
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    engine::ui::registerUiComponents();
    RegisterPuzzleComponents();
    // The stage with the most nodes (pieces, slots, lines) is the largest.
    std::size_t most = 0;
    for (int i = 0; i < 300; ++i)
      if (auto t = engine::Resources::loadTemplate("Prefabs/Blocks/stage_" + std::to_string(i)); t && t->nodeCount() > most)
        most = t->nodeCount(), largest = i;
    UserData::LevelNum = largest;
    engine::SceneFiles::install();
    engine::SceneManager::loadSceneNow(1);
    engine::Engine::frame();
    game = engine::World::findObjectOfType<Game>();
  }
  ~Board() {
    engine::Engine::reset();
    engine::PrefStore::setCurrent(nullptr);
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_LoadNewLevelOfTheLargestStage(benchmark::State& state) {
  Board b;
  if (!b.game) return state.SkipWithError("no board in the game scene");
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) engine::geom::ShapeMesh::clearTextures();  // the picture is decoded inside the timing
    engine::Engine::frame();                            // the last build's stage goes
    state.ResumeTiming();
    b.game->LoadNewLevel();
  }
  state.SetLabel("stage_" + std::to_string(b.largest) + ", " + std::to_string(b.game->Item_pictrueList.size()) +
                 " pieces, " + (cold ? "picture decoded" : "picture decoded ahead"));
}
BENCHMARK(BM_LoadNewLevelOfTheLargestStage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BoardFrameWithAFullBar(benchmark::State& state) {
  Board b;
  if (!b.game) return state.SkipWithError("no board in the game scene");
  engine::Renderer::open({true});
  engine::Renderer::drawFrame();
  for (auto _ : state) {
    engine::Engine::frame();
    engine::Renderer::drawFrame();
  }
  state.SetLabel(std::to_string(b.game->GetDowItemNum()) + " pieces waiting, software renderer 750x1334");
  engine::Renderer::close();
}
BENCHMARK(BM_BoardFrameWithAFullBar)->Unit(benchmark::kMillisecond);

void BM_DropTest(benchmark::State& state) {
  Board b;
  if (!b.game || b.game->Item_pictrueList.empty()) return state.SkipWithError("no pieces");
  // Half the pieces placed right, one more dropped on its place.
  auto& pieces = b.game->Item_pictrueList;
  for (std::size_t i = 0; i < pieces.size() / 2; ++i) {
    pieces[i]->node()->setPosition(pieces[i]->rightPos);
    pieces[i]->isput = true;
  }
  Item_pictrue* dropped = pieces[pieces.size() / 2];
  dropped->OnDown();
  dropped->node()->setPosition(dropped->rightPos);
  bool fits = false;
  for (auto _ : state) benchmark::DoNotOptimize(fits = b.game->isSectctItemOverlap(dropped, true));
  if (!fits) state.SkipWithError("the drop did not fit");
  state.SetLabel(std::to_string(pieces.size()) + " pieces on the board's areas");
}
BENCHMARK(BM_DropTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
