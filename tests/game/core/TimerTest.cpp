/*
 * Drives keyed and unkeyed timers on simulated time and checks when tasks run, which keys stay
 * recorded and what a stop really ends. Time moves only inside Engine::advance, so a test arms
 * timers, advances, then reads the counts. Timer keeps its dictionary of running keys, its list of
 * stopped keys and its shared host in static state, which one call leaves behind for the next. The
 * fixture therefore resets Timer as well as the engine around each test.
 */
#include "game/core/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using engine::Engine;
using engine::Node;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
    Timer::Reset();
    host = Node::create("Host");
  }
  void TearDown() override {
    Timer::Reset();
    Engine::reset();
  }
  // A task that records the game time of each run.
  Timer::Task recorder(std::vector<double>* runs) {
    return [runs] { runs->push_back(engine::Time::timePrecise()); };
  }
  // True while the key is in the stop list, which is separate from the dictionary: a stop moves a
  // key out of one and into the other, and a new start takes it off the list again.
  static bool stopped(const std::string& key) {
    auto& keys = Timer::StopKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }

  // A raw pointer the fixture never deletes. One test destroys the node itself, so TearDown must
  // not touch it.
  Node* host = nullptr;
};

TEST_F(TimerTest, RepeatingTaskRunsOncePerPeriodFromOnePeriodAfterTheCall) {
  std::vector<double> runs;
  Timer::StartSchedule(host, 1.0f, recorder(&runs), "Loop", true);
  Engine::advance(0.5);
  EXPECT_TRUE(runs.empty());
  Engine::advance(3.0);
  ASSERT_EQ(runs.size(), 3u);
  // A task runs in the first frame at or after its due time, so it may be late by up to one frame
  // of 1/60 s. The clock stands at 3.5 s here, which leaves room for runs at 1, 2 and 3 s only.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(runs[i], i + 1.0, 1.0 / 60.0 + 1e-6);
  EXPECT_TRUE(Timer::CanStopTaskDic().contains("Loop"));
}

TEST_F(TimerTest, StopBetweenRunsPreventsFurtherRunsAndAStartResumes) {
  std::vector<double> runs;
  Timer::StartSchedule(host, 1.0f, recorder(&runs), "Loop", true);
  Engine::advance(1.5);
  ASSERT_EQ(runs.size(), 1u);

  Timer::StopSchedule(host, "Loop");
  EXPECT_FALSE(Timer::CanStopTaskDic().contains("Loop"));
  EXPECT_TRUE(stopped("Loop"));
  Engine::advance(5.0);
  EXPECT_EQ(runs.size(), 1u);

  // The restart happens at 6.5 s, so the new loop runs at 7.5 and 8.5 s and brings the total to 3.
  // Its period counts from this call and not from the old loop's rhythm.
  Timer::StartSchedule(host, 1.0f, recorder(&runs), "Loop", true);
  EXPECT_FALSE(stopped("Loop"));
  Engine::advance(2.0);
  EXPECT_EQ(runs.size(), 3u);
}

TEST_F(TimerTest, StoppingAnUnknownKeyChangesNothing) {
  Node* other = Node::create("Other");
  Timer::StartSchedule(host, 1.0f, [] {}, "Known", true);
  Timer::StopSchedule(host, "Known");
  ASSERT_EQ(Timer::StopKeys().size(), 1u);

  // An unknown key must not even change the shared host, although the call passes another node. A
  // stop of a key that is running does change it, as the test with another host below shows.
  Timer::StopSchedule(other, "NeverStarted");
  EXPECT_EQ(Timer::SharedHost(), host);
  EXPECT_EQ(Timer::StopKeys(), std::vector<std::string>{"Known"});
  EXPECT_FALSE(Timer::CanStopTaskDic().contains("NeverStarted"));
}

TEST_F(TimerTest, KeyStartedTwiceRunsTwicePerPeriodUntilStoppedThenBothEnd) {
  int runs = 0;
  Timer::StartSchedule(host, 1.0f, [&] { ++runs; }, "Twice", true);
  Engine::advance(0.5);
  Timer::StartSchedule(host, 1.0f, [&] { ++runs; }, "Twice", true);
  Engine::advance(2.75);  // to 3.25 s: older at 1, 2, 3; newer at 1.5, 2.5
  EXPECT_EQ(runs, 5);

  // The dictionary gives one routine id per key, yet a single stop has to end both loops. Three
  // seconds is longer than a period, so a loop that was not halted at once has reached its next
  // cycle before the routines are counted.
  Timer::StopSchedule(host, "Twice");
  Engine::advance(3.0);
  EXPECT_EQ(runs, 5);
  EXPECT_EQ(engine::Routines::count(), 0u);
}

TEST_F(TimerTest, StopUnderAnotherHostEndsTheLoopAtItsNextCycleWithoutRunning) {
  Node* other = Node::create("Other");
  int runs = 0;
  Timer::StartSchedule(host, 1.0f, [&] { ++runs; }, "Loop", true);
  Engine::advance(1.5);
  ASSERT_EQ(runs, 1);
  // Read before the stop, because a stop can take the key out of the dictionary and at() would
  // then throw.
  engine::RoutineId current = Timer::CanStopTaskDic().at("Loop");

  Timer::StopSchedule(other, "Loop");
  EXPECT_EQ(Timer::SharedHost(), other);
  EXPECT_TRUE(engine::Routines::running(current));  // not halted at once
  // The pending cycle is due at 2 s and the clock goes to 2.5 s. The loop wakes once, finds its
  // key stopped and ends without calling the task.
  Engine::advance(1.0);
  EXPECT_FALSE(engine::Routines::running(current));
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, KeyedOneShotWhoseStopMissedItsHostStillRunsOnce) {
  Node* other = Node::create("Other");
  std::vector<double> runs;
  Timer::StartSchedule(host, 2.0f, recorder(&runs), "Once", false);
  // A one-shot has no later cycle in which to notice the stop, and the wrong host means its wait
  // is not halted either, so the task still runs at 2 s.
  Timer::StopSchedule(other, "Once");
  Engine::advance(5.0);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0], 2.0, 1e-6);
}

TEST_F(TimerTest, KeyedOneShotStaysRegisteredAfterItRanAndCanStillBeStopped) {
  int runs = 0;
  Timer::StartSchedule(host, 1.0f, [&] { ++runs; }, "Once", false);
  Engine::advance(2.0);
  EXPECT_EQ(runs, 1);
  // A key in the dictionary therefore does not prove that work is still pending.
  EXPECT_TRUE(Timer::CanStopTaskDic().contains("Once"));
  Timer::StopSchedule(host, "Once");
  EXPECT_FALSE(Timer::CanStopTaskDic().contains("Once"));
  EXPECT_TRUE(stopped("Once"));
}

TEST_F(TimerTest, SuccessorCyclesRunUnderTheSharedHostOfTheirMoment) {
  Node* other = Node::create("Other");
  int runs = 0;
  Timer::StartSchedule(host, 1.0f, [&] { ++runs; }, "Loop", true);
  Timer::Schedule(other, 10.0f, [] {});  // the shared host is now `other`
  Engine::advance(1.5);                  // cycle 2 is armed under `other`
  ASSERT_EQ(runs, 1);

  Node::destroy(host);
  Engine::advance(1.0);
  EXPECT_EQ(runs, 2);  // the loop no longer depends on its first host

  // Cycle 3 was armed at 2 s under `other`, so destroying that node ends the loop. The clock
  // reaches 5.5 s with no further run.
  Node::destroy(other);
  Engine::advance(3.0);
  EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, RepeatingTaskThatStopsItselfDoesNotRunAgain) {
  int runs = 0;
  Timer::StartSchedule(host, 1.0f, [&] {
    ++runs;
    Timer::StopSchedule(host, "Self");
  }, "Self", true);
  Engine::advance(5.0);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Timer::CanStopTaskDic().contains("Self"));
  // A stop between runs leaves the key in the list, but here the loop was in the middle of its own
  // cycle and the entry is gone once it has ended.
  EXPECT_FALSE(stopped("Self"));
}

TEST_F(TimerTest, ThrowingRepeatingTaskEndsItsLoop) {
  int runs = 0;
  Timer::StartSchedule(host, 1.0f, [&] {
    ++runs;
    // The exception must not leave Engine::advance, or the test itself would fail. Four seconds
    // would fit four runs; the count of 1 and the empty routine list show that no next cycle was
    // armed.
    throw std::runtime_error("task failed");
  }, "Throws", true);
  Engine::advance(4.0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(engine::Routines::count(), 0u);
}

TEST_F(TimerTest, ScheduleRunsOnceAfterItsDelayInGameOrRealTime) {
  for (bool realTime : {false, true}) {
    SCOPED_TRACE(realTime ? "real time" : "game time");
    std::vector<double> runs;
    // Taken anew in each pass, because the clock runs on from the first pass into the second.
    double start = engine::Time::timePrecise();
    Timer::Schedule(host, 0.5f, recorder(&runs), realTime);
    Engine::advance(0.4);
    EXPECT_TRUE(runs.empty());
    Engine::advance(2.0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0] - start, 0.5, 1.0 / 60.0 + 1e-6);
  }
}

TEST_F(TimerTest, WorkOnAGoneHostNeverRuns) {
  int runs = 0;
  Node* inactive = Node::create("Inactive");
  inactive->setActive(false);
  Timer::Schedule(inactive, 0.1f, [&] { ++runs; });
  Timer::StartSchedule(inactive, 0.1f, [&] { ++runs; }, "Inactive", true);
  EXPECT_TRUE(Timer::CanStopTaskDic().contains("Inactive"));  // armed, though it cannot run

  Timer::Schedule(host, 0.5f, [&] { ++runs; });
  Timer::StartSchedule(host, 0.5f, [&] { ++runs; }, "Loop", true);
  host->setActive(false);  // ends both silently
  Engine::advance(2.0);
  EXPECT_EQ(runs, 0);

  // A null host is accepted and the task is simply dropped.
  Timer::Schedule(static_cast<Node*>(nullptr), 0.1f, [&] { ++runs; });
  Engine::advance(1.0);
  EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, UntilRunsTheTaskOnceInTheFirstFrameThePredicateHolds) {
  int checks = 0, runs = 0;
  bool ready = false;
  std::uint64_t ranInFrame = 0, readyFrame = 0;
  Timer::Schedile_Untils(host, [&] {
    ++checks;
    return ready;
  }, [&] {
    ++runs;
    ranInFrame = engine::Time::frameCount();
  });
  Engine::advance(0.5);
  EXPECT_EQ(checks, 30);  // once per frame
  ready = true;
  // The flag is set between frames, so the next frame is the first whose check can see it.
  readyFrame = engine::Time::frameCount() + 1;
  Engine::advance(1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranInFrame, readyFrame);
  // The 30 failed checks plus the one that succeeded: polling ends there, though the clock still
  // has most of a second to go.
  EXPECT_EQ(checks, 31);
}

TEST_F(TimerTest, ThrowingPredicateEndsOnlyItsOwnWait) {
  int runs = 0;
  // The throw ends this wait without running its task, so the single run counted below belongs to
  // the plain schedule beside it.
  Timer::Schedile_Untils(host, []() -> bool { throw std::runtime_error("bad predicate"); }, [&] { ++runs; });
  Timer::Schedule(host, 0.5f, [&] { ++runs; });
  Engine::advance(1.0);
  EXPECT_EQ(runs, 1);
}

}  // namespace
