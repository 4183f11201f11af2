/*
 * Reads three environment variables once and, when at least one holds a positive number, gives the
 * store an observer that numbers the commits and acts on the chosen ones.
 */
#include "app/CommitKill.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/store/PrefStore.h"

namespace {
// Unset, empty, "0", "-3" and "5x" all come out as 0, which no commit matches because the count
// starts at 1.
long wholeNumber(const char* text) {
  if (!text) return 0;
  const std::string_view s(text);
  long n = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && n > 0 ? n : 0;
}
}  // namespace

void armCommitKill(engine::PrefStore& store) {
  const long killAt = wholeNumber(std::getenv("PUZZLE_KILL_BEFORE_COMMIT"));
  const long quitAt = wholeNumber(std::getenv("PUZZLE_TERM_AT_COMMIT"));
  const bool trace = wholeNumber(std::getenv("PUZZLE_TRACE_COMMITS")) > 0;
  if (!killAt && !quitAt && !trace) return;
  store.setCommitObserver([killAt, quitAt, trace, count = 0L]() mutable {
    ++count;
    if (trace) std::fprintf(stderr, "store commit %ld\n", count);
    if (count == killAt) {
      // SIGKILL runs no exit code, so output still buffered here would be lost without the flush.
      std::fflush(stdout);
      ::kill(::getpid(), SIGKILL);
    }
    // Taken by the quit handler at once; the commit goes on to the file.
    if (count == quitAt) ::kill(::getpid(), SIGTERM);
  });
}
