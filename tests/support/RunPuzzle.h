#pragma once
// Runs the built `puzzle` executable as a shell user would, with its standard
// output captured (standard error dropped, or kept in the output where asked).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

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

}  // namespace testsupport
