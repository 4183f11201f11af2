// The next due moment of the game, and one long frame up to it doing what
// the frames of 1/60 s up to it do.
#include "engine/core/Due.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

using Events = std::vector<std::pair<std::string, double>>;

void record(Events* events, const std::string& what) { events->push_back({what, Time::timePrecise()}); }

Routine chain(Events* events) {
  co_await wait(0.25);
  record(events, "game-time wait");
  co_await waitRealtime(0.5);
  record(events, "uptime wait");
  co_await wait(1.0);
  record(events, "second game-time wait");
}

Routine waitFor(double seconds) { co_await wait(seconds); }

// One little scene with something of every kind that is due at a moment.
void build(Node* host, Node* piece, Events* events) {
  Routines::start(host, chain(events));
  Engine::after(0.4, [events] { record(events, "after"); });
  Tween::localMoveX(piece, 10, 0.3f).onComplete([events] { record(events, "tween"); });
  Tween::scale(piece, 2, 0.2f).setDelay(1.1f).onComplete([events] { record(events, "delayed tween"); });
  Sequence::create()
      .append(Tween::localMoveY(piece, 5, 0.5f))
      .insertCallback(0.6f, [events] { record(events, "sequence callback"); })
      .onComplete([events] { record(events, "sequence"); });
}

// Frames that each end at the next due moment (at least 1/60 s long).
int runJumping(double seconds) {
  const double end = Time::timePrecise() + seconds;
  int frames = 0;
  while (Time::timePrecise() + 1e-9 < end) {
    Engine::frame(std::max(std::min(Due::next(), end) - Time::timePrecise(), 1.0 / 60));
    ++frames;
  }
  return frames;
}

class DueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
  }
  void TearDown() override {
    Tweens::killAll();
    Engine::reset();
  }
};

}  // namespace

TEST_F(DueTest, JumpingFromDueMomentToDueMomentDoesWhatFrameByFrameDoes) {
  Events stepped, jumped;
  build(Node::create("Host"), Node::create("Piece"), &stepped);
  Engine::advance(3);

  Engine::reset();
  Node* piece = Node::create("Piece");
  build(Node::create("Host"), piece, &jumped);
  const int frames = runJumping(3);

  ASSERT_EQ(jumped.size(), stepped.size());
  for (std::size_t i = 0; i < jumped.size(); ++i) {
    EXPECT_EQ(jumped[i].first, stepped[i].first);
    // Frame by frame a moment is met by the first frame at or after it.
    EXPECT_LE(jumped[i].second, stepped[i].second + 1e-6) << jumped[i].first;
    EXPECT_GT(jumped[i].second, stepped[i].second - 1.0 / 60 - 1e-6) << jumped[i].first;
  }
  EXPECT_FLOAT_EQ(piece->localPosition.x, 10);
  EXPECT_FLOAT_EQ(piece->localScale.x, 2);
  EXPECT_LT(frames, 15);
  EXPECT_EQ(Due::next(), Due::kNever);
}

TEST_F(DueTest, ASimulatedFrameIsAsLongAsAsked) {
  Node* host = Node::create("Host");
  Routines::start(host, waitFor(2.5));
  EXPECT_DOUBLE_EQ(Due::next(), 2.5);
  Engine::frame(2.5);
  EXPECT_DOUBLE_EQ(Time::timePrecise(), 2.5);
  EXPECT_DOUBLE_EQ(Time::uptimePrecise(), 2.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 2.5f);
  EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(DueTest, TheNextFrameIsDueAtOnceAndAConditionWhenItHolds) {
  Node* host = Node::create("Host");
  bool flag = false;
  Routines::start(host, [](bool* f) -> Routine { co_await waitUntil([f] { return *f; }); }(&flag));
  // A routine that only moves something over the frames is due at its end alone.
  Routines::start(host, []() -> Routine {
    for (;;) co_await anyLaterFrame();
  }());
  Routines::start(host, waitFor(1.0));
  EXPECT_DOUBLE_EQ(Due::next(), 1.0);
  flag = true;
  EXPECT_DOUBLE_EQ(Due::next(), 0.0);  // at the next frame, whenever it comes
  Engine::frame(0.25);
  EXPECT_DOUBLE_EQ(Due::next(), 1.0);
  int resumed = 0;
  Routines::start(host, [](int* n) -> Routine {
    co_await nextFrame();
    ++*n;
  }(&resumed));
  EXPECT_DOUBLE_EQ(Due::next(), 0.25);
  Engine::frame(0.5);
  EXPECT_EQ(resumed, 1);
}

TEST_F(DueTest, SourcesAnswerUntilRemovedAndNotesHoldForOneFrame) {
  double at = 4;
  const int id = Due::addSource([&at] { return at; });
  EXPECT_DOUBLE_EQ(Due::next(), 4);
  Due::note(3);
  EXPECT_DOUBLE_EQ(Due::next(), 3);
  Engine::frame(1);
  EXPECT_DOUBLE_EQ(Due::next(), 4);
  Due::removeSource(id);
  EXPECT_EQ(Due::next(), Due::kNever);
  // A note made before a reset names a moment of the clock that was reset.
  Due::note(0.2);
  Engine::reset();
  EXPECT_EQ(Due::next(), Due::kNever);
}

TEST_F(DueTest, TweensAreDueWhenTheirDelayEndsAndWhenTheyComplete) {
  Node* piece = Node::create("Piece");
  Tween::localMoveX(piece, 10, 1).setDelay(0.5f);
  Tween::scale(piece, 2, 0.25f).setLoops(-1, LoopType::Yoyo);  // only moves, without end
  EXPECT_NEAR(Due::next(), 0.5, 1e-6);
  Engine::frame(0.5);
  EXPECT_NEAR(Due::next(), 1.5, 1e-6);
  Engine::frame(1.0);
  EXPECT_FLOAT_EQ(piece->localPosition.x, 10);
  EXPECT_EQ(Due::next(), Due::kNever);
}

TEST_F(DueTest, ALoopingSequenceIsDueAtItsChildrenAndItsLoopEnds) {
  Node* piece = Node::create("Piece");
  int calls = 0;
  Sequence::create()
      .append(Tween::localMoveX(piece, 10, 1))
      .insertCallback(0.25f, [&calls] { ++calls; })
      .setDelay(0.5f)
      .setLoops(-1);
  // The move starts (and reads where it starts from) at the start of each loop.
  const double expected[] = {0.5, 0.75, 1.5, 1.75, 2.5, 2.75};
  for (double t : expected) {
    ASSERT_NEAR(Due::next(), t, 1e-5);
    Engine::frame(Due::next() - Time::timePrecise());
  }
  EXPECT_EQ(calls, 3);
}
