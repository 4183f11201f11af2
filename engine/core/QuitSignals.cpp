#include "engine/core/QuitSignals.h"

#include <csignal>

namespace engine::quitsignals {

namespace {
volatile std::sig_atomic_t signalled = 0;
bool installed = false;

extern "C" void onQuitSignal(int sig) { signalled = sig; }
}  // namespace

void install() {
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_handler = onQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the loop sees the quit
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int received() { return signalled; }
void clear() { signalled = 0; }

}  // namespace engine::quitsignals
