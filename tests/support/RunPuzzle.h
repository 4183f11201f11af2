#pragma once
// Runs the built `puzzle` executable as a shell user would, with its standard
// output captured (standard error dropped, or kept in the output where asked).
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct PuzzleRun {
  int code = -1;  // exit code, -1 when it did not exit normally
  std::string out;
};

enum class Logs { Dropped, Kept };

// `environment` is put before the command as shell assignments ("A=1 B=2").
inline PuzzleRun runPuzzle(const std::string& args, const std::string& environment = {},
                           Logs logs = Logs::Dropped) {
  const std::string cmd = environment + " " + std::string(PUZZLE_BINARY_DIR) + "/app/puzzle " + args +
                          (logs == Logs::Kept ? " 2>&1" : " 2>/dev/null");
  PuzzleRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Calls job(0) .. job(count - 1) on a few threads at once, for many runs of
// the game that each have a data folder of their own.
inline void inLanes(std::size_t count, const std::function<void(std::size_t)>& job) {
  const unsigned lanes = std::max(2u, std::min(6u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (unsigned lane = 0; lane < lanes; ++lane)
    workers.emplace_back([&, lane] {
      for (std::size_t i = lane; i < count; i += lanes) job(i);
    });
  for (auto& w : workers) w.join();
}

}  // namespace testsupport
