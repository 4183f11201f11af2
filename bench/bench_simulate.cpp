// The economy simulator's costs, measured on `puzzle simulate` as a child
// process: levels per CPU second of its session processes with every reward
// path taken (goal: at least 200), the largest session process's memory
// (goal: under 100 MB), and 1,000 player-days (100 players x 10 days of the
// default profile) on all the machine's processors (goal: under 60 s wall).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct SimRun {
  bool ok = false;
  int levels = 0;
  double cpu = 0, peakMB = 0, wall = 0;
};

// The profile of the simulator's test: long sessions, so that the daily
// withdrawal's wheel and the returning player's reward come too.
const char* kEveryPath =
    R"({"name": "every path", "sessionsPerDay": 2, "sessionMinutes": 18, "pauseMinutes": 30, "multipliedShare": 0.8})";

SimRun simulate(const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("puzzle-bench-simulate-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "every-path.json") << kEveryPath;
  std::string command = std::string(PUZZLE_BINARY_DIR) + "/app/puzzle simulate " + args + " --out " +
                        (dir / "run").string() + " 2>&1";
  const std::string profileFile = (dir / "every-path.json").string();
  for (std::size_t at; (at = command.find("EVERY_PATH")) != std::string::npos;) command.replace(at, 10, profileFile);
  SimRun r;
  const auto t0 = std::chrono::steady_clock::now();
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  for (std::size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = p ? pclose(p) : -1;
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // "puzzle simulate: S sessions, L levels in C CPU seconds (...), a session process at most M MB"
  const auto at = out.find("sessions, ");
  if (status == 0 && at != std::string::npos &&
      std::sscanf(out.c_str() + at, "sessions, %d levels in %lf CPU seconds (%*[^)]), a session process at most %lf MB",
                  &r.levels, &r.cpu, &r.peakMB) == 3)
    r.ok = true;
  fs::remove_all(dir);
  return r;
}

// Best of three: a shared machine's load adds to a run's CPU seconds.
void BM_SimulateEveryRewardPath(benchmark::State& state) {
  double best = 0, peak = 0;
  int levels = 0;
  for (auto _ : state) {
    const SimRun r = simulate("--players 4 --days 2 --profile EVERY_PATH --seed 1 --jobs 2");
    if (!r.ok) {
      state.SkipWithError("the simulation failed");
      return;
    }
    if (best == 0 || r.cpu < best) best = r.cpu, levels = r.levels;
    peak = std::max(peak, r.peakMB);
  }
  state.counters["levels_per_cpu_s"] = levels / best;
  state.counters["peak_session_MB"] = peak;
  state.SetLabel("4 players x 2 days, every reward path, best of " + std::to_string(state.iterations()));
}
BENCHMARK(BM_SimulateEveryRewardPath)->Iterations(3)->Unit(benchmark::kSecond);

void BM_Simulate1000PlayerDays(benchmark::State& state) {
  const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  SimRun r;
  for (auto _ : state) {
    r = simulate("--players 100 --days 10 --profile default --seed 1 --jobs " + std::to_string(jobs));
    if (!r.ok) {
      state.SkipWithError("the simulation failed");
      return;
    }
  }
  state.counters["wall_s"] = r.wall;
  state.counters["levels"] = r.levels;
  state.counters["levels_per_cpu_s"] = r.levels / r.cpu;
  state.counters["peak_session_MB"] = r.peakMB;
  state.SetLabel("100 players x 10 days, default profile, " + std::to_string(jobs) + " jobs");
}
BENCHMARK(BM_Simulate1000PlayerDays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
