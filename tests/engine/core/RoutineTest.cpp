/*
 * Checks when routines resume and what ends them. Each test starts small coroutines on a host node
 * and advances simulated time, then reads what they wrote through pointers to the test's locals.
 * Those locals have to outlive the frames in which the routines run. A routine may end by itself,
 * by an exception, by a stop call or with its host, and the others must carry on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Never returns by itself, so it also shows whether a routine was ended from outside: the list
// then stops growing.
Routine tickEvery(double period, std::vector<double>* out) {
  for (;;) {
    co_await engine::wait(period);
    out->push_back(Time::timePrecise());
  }
}

Routine failAfter(double seconds, int* ran) {
  co_await engine::wait(seconds);
  // Counted before the throw, so a test can tell that the wait was over and the body went on.
  ++*ran;
  throw std::runtime_error("routine failed");
}

Routine untilFlag(const bool* flag, int* done) {
  co_await waitUntil([flag] { return *flag; });
  ++*done;
}

Routine zeroWait(int* step) {
  *step = 1;
  co_await engine::wait(0);
  *step = 2;
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
  }
  void TearDown() override { Engine::reset(); }
};
}  // namespace

TEST_F(RoutineTest, WaitsAreMeasuredInSimulatedFrames) {
  Node* host = Node::create("Host");
  std::vector<double> times;
  Routines::start(host, tickEvery(1.0, &times));
  Engine::advance(3.0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1.0, 1e-6);
  EXPECT_NEAR(times[2], 3.0, 1e-6);
}

TEST_F(RoutineTest, ZeroWaitResumesInALaterFrame) {
  Node* host = Node::create("Host");
  int step = 0;
  Routines::start(host, zeroWait(&step));
  // Start runs the body at once up to its first wait, so step is 1 before any frame.
  EXPECT_EQ(step, 1);
  Engine::frame();
  EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, EndsSilentlyWhenHostIsDeactivatedOrDestroyed) {
  Node* a = Node::create("A");
  Node* b = Node::create("B");
  std::vector<double> ta, tb;
  Routines::start(a, tickEvery(0.5, &ta));
  Routines::start(b, tickEvery(0.5, &tb));
  // Long enough for one tick each at 0.5 s; the 2 s further down would add more if either routine
  // were still alive.
  Engine::advance(0.6);
  a->setActive(false);
  a->setActive(true);  // reactivation does not revive it
  Node::destroy(b);
  Engine::advance(2.0);
  EXPECT_EQ(ta.size(), 1u);
  EXPECT_EQ(tb.size(), 1u);
  EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveHostDoesNotRun) {
  Node* a = Node::create("A");
  a->setActive(false);
  int step = 0;
  // A start that is refused returns the id 0, and no part of the body runs.
  EXPECT_EQ(Routines::start(a, zeroWait(&step)), 0u);
  EXPECT_EQ(step, 0);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  Node* host = Node::create("Host");
  int ran = 0;
  std::vector<double> times;
  Routines::start(host, failAfter(0.2, &ran));
  Routines::start(host, tickEvery(0.5, &times));
  Engine::advance(1.0);
  EXPECT_EQ(ran, 1);
  // The ticks at 0.5 s and 1.0 s both come after the failure at 0.2 s.
  EXPECT_EQ(times.size(), 2u);
  EXPECT_EQ(Routines::count(), 1u);
}

TEST_F(RoutineTest, StopNeedsTheSameHost) {
  Node* a = Node::create("A");
  Node* b = Node::create("B");
  std::vector<double> times;
  RoutineId id = Routines::start(a, tickEvery(0.5, &times));
  // A stop through the wrong host returns false and leaves the routine running.
  EXPECT_FALSE(Routines::stop(b, id));
  EXPECT_TRUE(Routines::running(id));
  EXPECT_TRUE(Routines::stop(a, id));
  EXPECT_FALSE(Routines::running(id));
  Engine::advance(1.0);
  EXPECT_TRUE(times.empty());
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
  Node* host = Node::create("Host");
  bool flag = false;
  int done = 0;
  Routines::start(host, untilFlag(&flag, &done));
  Engine::advance(0.5);
  EXPECT_EQ(done, 0);
  flag = true;
  Engine::frame();
  EXPECT_EQ(done, 1);
}

namespace {
Routine untilThrows(int* done) {
  co_await waitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
  ++*done;
}
}  // namespace

TEST_F(RoutineTest, ThrowingConditionEndsOnlyItsRoutine) {
  Node* host = Node::create("Host");
  int done = 0;
  std::vector<double> times;
  Routines::start(host, untilThrows(&done));
  Routines::start(host, tickEvery(0.5, &times));
  Engine::advance(1.0);
  // The exception leaves through the co_await, so the line after the wait is not reached.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(times.size(), 2u);
  EXPECT_EQ(Routines::count(), 1u);
}
