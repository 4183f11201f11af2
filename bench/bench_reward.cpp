// The reward flow's costs: one frame of the game screen with the red-packet
// panel open, the flight effect running and the top bar's balance counting,
// drawn by the software renderer at 750 x 1334 (goal: p99 under 8 ms); and
// headless autoplay taking every red packet, as the economy is simulated
// (goal: at least 200 levels per CPU second, peak memory after 300 levels
// under 120 MB), measured on the `puzzle` executable as a child process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/res/SceneFiles.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/core/UserData.h"
#include "game/screens/HBFLY.h"
#include "game/screens/HbPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/sdk/ad/AD.h"
#include "game/startup/GameComponents.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& what) {
  fs::path dir = fs::temp_directory_path() / ("puzzle-bench-" + what + "-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

// The frame's own CPU time: on a machine shared with other builds, wall
// time measures the neighbours.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_RewardScreenFrame(benchmark::State& state) {
  const fs::path dir = scratch("reward");
  {
    engine::PrefStore store((dir / "prefs.db").string());
    engine::PrefStore::setCurrent(&store);
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    AD::isSkipVideo = true;  // no SDK here: ads count as played
    RegisterGameComponents();
    engine::SceneFiles::install();
    engine::SceneManager::loadSceneNow(1);
    engine::Engine::frame();
    UiManager* ui = UiManager::This();
    if (!ui->hbPanel || !ui->topUi || !HBFLY::This()) {
      state.SkipWithError("no reward panel on the game screen");
    } else {
      engine::Renderer::open({true});
      ui->hbPanel->ShowPassLevelHb();
      std::vector<double> ms;
      int frame = 0;
      for (auto _ : state) {
        const double t0 = threadCpuMs();
        if (frame++ % 66 == 0) HBFLY::This()->HbFly(nullptr, nullptr);
        UserData::redTicket = UserData::redTicket + 137;
        ui->topUi->UpdateTxBtnInfo();
        engine::Engine::frame();
        engine::Renderer::drawFrame();
        ms.push_back(threadCpuMs() - t0);
      }
      std::sort(ms.begin(), ms.end());
      if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
      }
      state.SetLabel("panel open, flight running, balance counting; software renderer 750x1334");
      engine::Renderer::close();
    }
    AD::isSkipVideo = false;
    engine::Engine::reset();
    engine::PrefStore::setCurrent(nullptr);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_RewardScreenFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// Runs `puzzle --headless --autoplay levels` and answers its CPU seconds and
// peak resident memory in MB (0, 0 when it failed).
std::pair<double, double> autoplay(int levels) {
  const fs::path dir = scratch("autoplay");
  const std::string binary = std::string(PUZZLE_BINARY_DIR) + "/app/puzzle";
  const std::string count = std::to_string(levels), data = dir.string();
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
    execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", count.c_str(), "--seed", "1", "--data-dir",
          data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {0, 0};
  const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
  return {cpu, usage.ru_maxrss / 1024.0};
}

// The best of three runs: on a machine shared with other builds, a run's CPU
// seconds grow with its neighbours' load; the peak memory is the largest seen.
void BM_HeadlessAutoplayEveryRewardTaken(benchmark::State& state) {
  const int levels = int(state.range(0));
  double best = 0, peak = 0;
  for (auto _ : state) {
    auto [cpu, mb] = autoplay(levels);
    if (cpu <= 0) {
      state.SkipWithError("the autoplay run failed");
      return;
    }
    if (best == 0 || cpu < best) best = cpu;
    peak = std::max(peak, mb);
  }
  state.counters["levels_per_cpu_s"] = levels / best;
  state.counters["peak_MB"] = peak;
  state.SetLabel(std::to_string(levels) + " levels, seed 1, best of " + std::to_string(state.iterations()) + " runs");
}
BENCHMARK(BM_HeadlessAutoplayEveryRewardTaken)->Arg(300)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
