// The loopback services' fuzz target under a storm of signals, as libFuzzer's
// time-out timer sends them: a socket call that a signal cuts short is not a
// server that neither answers nor closes.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "fuzz/targets/FuzzTargets.h"

namespace {

struct PropertyFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void ignoreSignal(int) {}

}  // namespace

TEST(LoopbackRequestFuzz, SignalsDuringAnExchangeAreNoSilentServer) {
  fuzz::setFailureHandler([](const std::string& what) { throw PropertyFailed(what); });
  struct sigaction quiet {}, was {};
  quiet.sa_handler = ignoreSignal;  // no SA_RESTART, as libFuzzer's handler
  sigemptyset(&quiet.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR2, &quiet, &was), 0);
  const pthread_t main = ::pthread_self();
  std::atomic<bool> done{false};
  std::thread storm([&] {
    while (!done) {
      ::pthread_kill(main, SIGUSR2);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  const std::string request = "GET /location/ip?ak=x HTTP/1.1\r\nHost: x\r\n\r\n";
  std::string failure;
  for (int i = 0; i < 200 && failure.empty(); ++i) {
    try {
      fuzz::loopbackRequest(reinterpret_cast<const std::uint8_t*>(request.data()), request.size());
    } catch (const PropertyFailed& e) {
      failure = e.what();
    }
  }
  done = true;
  storm.join();
  ::sigaction(SIGUSR2, &was, nullptr);
  fuzz::setFailureHandler(nullptr);
  EXPECT_EQ(failure, "");
}
