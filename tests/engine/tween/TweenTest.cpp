/*
 * Runs tweens and sequences on a simulated clock and checks where nodes stand, when callbacks fire
 * and how many tweens remain. Tests that use the fixture get a freshly reset engine and one node,
 * build a tween with chained setters, then step time with frames() or Engine::advance(). A
 * simulated frame lasts 1/60 s, so durations turn into exact frame counts: 0.5 s is 30 frames and
 * 1.5 s is 90. The engine and the tween list are shared by the whole process, which is why
 * teardown clears both.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
    node = Node::create("Piece");
  }
  void TearDown() override {
    // Tweens left running hold callbacks that refer to locals of the finished test, so they are
    // dropped before the engine is reset.
    Tweens::killAll();
    Engine::reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::frame();
  }
  Node* node = nullptr;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndOutQuadIsTheDefault) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Out-quad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. In-out-quad is 2t^2 in the first
  // half, so 0.25 gives 0.125, and its mirror image in the second, so 0.75 gives 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},  {Ease::Linear, 0.5f, 0.5f},   {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::InQuad, 0.5f, 0.25f}, {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
  };
  for (auto& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-6) << int(c.ease) << " " << c.t;
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine,
                 Ease::OutBack}) {
    EXPECT_EQ(evaluateEase(e, 0), 0);
    EXPECT_EQ(evaluateEase(e, 1), 1);
    // Times outside 0..1 are clamped to the ends. That matters for a last step that runs past the
    // duration.
    EXPECT_EQ(evaluateEase(e, -1), 0);
    EXPECT_EQ(evaluateEase(e, 2), 1);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, AOneSecondMoveEndsInItsSixtiethFrameOnTheDefaultCurve) {
  int completedAt = -1;
  auto t = Tween::localMove(node, {10, 20, 0}, 1.0f).onComplete([&] { completedAt = int(Time::frameCount()); });
  EXPECT_TRUE(t.active());
  frames(30);
  EXPECT_NEAR(node->localPosition.x, 7.5f, 1e-3);  // out-quad at one half
  EXPECT_NEAR(node->localPosition.y, 15.0f, 1e-3);
  frames(29);
  // After 59 of the 60 frames the callback must still be waiting.
  EXPECT_EQ(completedAt, -1);
  EXPECT_LT(node->localPosition.x, 10.0f);
  frames(1);
  EXPECT_EQ(completedAt, 60);
  EXPECT_EQ(node->localPosition, (Vec3{10, 20, 0}));
  EXPECT_TRUE(t.finished());
  EXPECT_FALSE(t.active());
  // A second call would overwrite completedAt with a later frame number, so the unchanged 60 shows
  // that it fired once.
  frames(10);
  EXPECT_EQ(completedAt, 60);
  EXPECT_EQ(Tweens::count(), 0u);
}

// A tween made inside an update counts its time from the next frame too.
struct StartsTween : Component {
  int madeAt = -1, doneAt = -1;
  void update() override {
    // Update runs in each frame; without this guard a new tween would be started every time and
    // madeAt would keep moving.
    if (madeAt >= 0) return;
    madeAt = int(Time::frameCount());
    Tween::localMoveX(node(), 1, 0.5f).setEase(Ease::Linear).onComplete([this] {
      doneAt = int(Time::frameCount());
    });
  }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingInTheNextFrame) {
  auto* c = node->addComponent<StartsTween>();
  frames(1);
  EXPECT_EQ(node->localPosition.x, 0);  // not moved in the frame that made it
  frames(40);
  // 0.5 s is 30 steps. The first is taken in frame madeAt + 1, so the last falls in madeAt + 30.
  EXPECT_EQ(c->doneAt, c->madeAt + 30);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  // The delay takes frames 1 to 30 and the move frames 31 to 60.
  auto t = Tween::localMoveX(node, 10, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
  frames(15);
  EXPECT_EQ(node->localPosition.x, 0);
  node->localPosition.x = 4;  // moved by someone else during the delay
  frames(15);
  EXPECT_NEAR(node->localPosition.x, 4, 1e-4);
  frames(15);
  // Halfway from the start read at the end of the delay: 4 + (10 - 4) * 0.5 = 7. A start read at
  // creation would give 5.
  EXPECT_NEAR(node->localPosition.x, 7, 1e-3);
  frames(15);
  EXPECT_EQ(node->localPosition.x, 10);
  EXPECT_TRUE(t.finished());
}

TEST_F(TweenTest, EachKindMovesOnlyItsOwnValues) {
  Node* parent = Node::create("Slot");
  // The parent's offset and scale make world and local values differ: local x 1 is world 100 + 2 *
  // 1 = 102. A kind that mixed up the two spaces would miss its target.
  parent->localPosition = {100, 0, 0};
  parent->localScale = {2, 2, 1};
  node->setParent(parent, false);
  node->localPosition = {1, 2, 3};
  node->localScale = {1, 1, 1};

  struct Case {
    const char* name;
    // The tween is made inside a function so that it starts when its case runs. Built directly in
    // the table, all of them would run at once and fight over the node.
    std::function<Tween()> make;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"move", [&] { return Tween::move(node, {0, 0, -5}, 0.5f); },
       [&] {
         EXPECT_NEAR(node->position().x, 0, 1e-4);
         EXPECT_NEAR(node->position().z, -5, 1e-4);
       }},
      {"moveX", [&] { return Tween::moveX(node, 110, 0.5f); },
       [&] {
         EXPECT_NEAR(node->position().x, 110, 1e-4);
         EXPECT_NEAR(node->localPosition.y, 2, 1e-4);
         EXPECT_NEAR(node->localPosition.z, 3, 1e-4);
       }},
      {"moveY", [&] { return Tween::moveY(node, -8, 0.5f); },
       [&] {
         EXPECT_NEAR(node->position().y, -8, 1e-4);
         EXPECT_NEAR(node->localPosition.x, 1, 1e-4);
       }},
      {"localMove", [&] { return Tween::localMove(node, {5, 6, 7}, 0.5f); },
       [&] { EXPECT_EQ(node->localPosition, (Vec3{5, 6, 7})); }},
      {"localMoveY", [&] { return Tween::localMoveY(node, 9, 0.5f); },
       [&] { EXPECT_EQ(node->localPosition, (Vec3{1, 9, 3})); }},
      {"scale", [&] { return Tween::scale(node, 0.5f, 0.5f); },
       [&] { EXPECT_EQ(node->localScale, (Vec3{0.5f, 0.5f, 0.5f})); }},
      {"scaleY", [&] { return Tween::scaleY(node, 0, 0.5f); },
       [&] { EXPECT_EQ(node->localScale, (Vec3{1, 0, 1})); }},
      {"scaleX", [&] { return Tween::scaleX(node, 3, 0.5f); },
       [&] { EXPECT_EQ(node->localScale, (Vec3{3, 1, 1})); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the same pose for each case, because the checks also compare the values that the
    // tween must leave alone.
    node->localPosition = {1, 2, 3};
    node->localScale = {1, 1, 1};
    auto t = c.make();
    frames(30);
    EXPECT_TRUE(t.finished());
    c.check();
  }
}

TEST_F(TweenTest, RestartLoopsJumpBackAndCountTheirLoops) {
  int done = 0;
  // Three loops of 0.5 s end at frame 90, and onComplete belongs to the whole run, not to a single
  // loop.
  auto t = Tween::localMoveX(node, 10, 0.5f).setEase(Ease::Linear).setLoops(3).onComplete([&] { ++done; });
  frames(45);  // 0.75 s: half of the second loop
  EXPECT_NEAR(node->localPosition.x, 5, 1e-3);
  frames(44);
  EXPECT_EQ(done, 0);
  frames(1);  // 1.5 s
  EXPECT_EQ(done, 1);
  EXPECT_EQ(node->localPosition.x, 10);
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
  Tween::localMoveX(node, 10, 0.5f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
  // Frame 45 is halfway through the second loop, which runs from 10 back to 0. The halfway value
  // is 5 for a restart as well; the final 0 tells the two apart.
  frames(45);
  EXPECT_NEAR(node->localPosition.x, 5, 1e-3);
  frames(15);
  EXPECT_EQ(node->localPosition.x, 0);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndKillCanComplete) {
  bool done = false;
  auto t = Tween::scale(node, 2, 0.25f).setLoops(-1).onComplete([&] { done = true; });
  // Long enough for forty loops of 0.25 s.
  Engine::advance(10);
  EXPECT_TRUE(t.active());
  EXPECT_FALSE(done);
  // A plain kill leaves the node where it stands and skips onComplete.
  t.kill();
  Vec3 at = node->localScale;
  frames(10);
  EXPECT_EQ(node->localScale, at);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.active());

  bool done2 = false;
  auto u = Tween::localMove(node, {3, 3, 3}, 5).onComplete([&] { done2 = true; });
  frames(2);
  // With true, the kill first jumps to the end value and calls onComplete, although only 2 of 300
  // frames have passed.
  u.kill(true);
  EXPECT_TRUE(done2);
  EXPECT_EQ(node->localPosition, (Vec3{3, 3, 3}));
  EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, TweensOfADestroyedNodeEndSilently) {
  bool done = false;
  auto t = Tween::move(node, {5, 5, 5}, 1).onComplete([&] { done = true; });
  Node* other = Node::create("Other");
  auto kept = Tween::move(other, {1, 1, 1}, 1);
  frames(10);
  Node::destroy(node);
  frames(60);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.active());
  // Neither active nor finished: a tween whose node went away counts as ended but not as
  // completed.
  EXPECT_FALSE(t.finished());
  EXPECT_TRUE(kept.finished());
}

TEST_F(TweenTest, TheHandGuideSequenceRestartsWithoutEnd) {
  Node* hand = node;
  hand->setPosition({0, 0, 0});
  Vec3 end{8, 4, 0};
  auto s = Sequence::create()
               .append(Tween::move(hand, end, 0.8f))
               .insert(0.8f, Tween::move(hand, end, 0.5f))
               .setLoops(-1);
  // The second move is inserted at 0.8 s, where the first ends, so the length is 0.8 + 0.5 = 1.3
  // s. It starts at its own target and so acts as a pause.
  EXPECT_FLOAT_EQ(s.duration(), 1.3f);
  frames(24);  // 0.4 s: half of the first move
  Vec3 half = hand->position();
  // Out-quad at one half is 0.75, so x is 6 of 8.
  EXPECT_NEAR(half.x, 8 * 0.75f, 1e-3);
  frames(36);  // 1.0 s: holding at the target
  EXPECT_NEAR(hand->position().x, 8, 1e-4);
  frames(18);  // 1.3 s: the loop ends
  frames(24);  // 1.7 s: 0.4 s into the second loop, from the start again
  EXPECT_NEAR(hand->position().x, half.x, 1e-3);
  EXPECT_NEAR(hand->position().y, half.y, 1e-3);
  Engine::advance(20);
  EXPECT_TRUE(s.active());
  EXPECT_EQ(Tweens::count(), 1u);  // the children run inside the sequence
}

TEST_F(TweenTest, SequencesPlaceChildrenAndCallbacksOnTheirTimeline) {
  std::vector<std::string> events;
  Node* b = Node::create("B");
  // Timeline: a's move 0 to 0.5 s, the callback at 0.5 s, a gap until 1.0 s, then b's move until
  // 1.5 s.
  auto s = Sequence::create()
               .append(Tween::localMoveX(node, 1, 0.5f).onComplete([&] { events.push_back("a@" + std::to_string(Time::frameCount())); }))
               .appendCallback([&] { events.push_back("cb@" + std::to_string(Time::frameCount())); })
               .appendInterval(0.5f)
               .append(Tween::localMoveX(b, 1, 0.5f).setEase(Ease::Linear))
               .onComplete([&] { events.push_back("seq@" + std::to_string(Time::frameCount())); });
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  frames(75);  // 1.25 s: half of b's move
  EXPECT_NEAR(b->localPosition.x, 0.5f, 1e-3);
  frames(15);
  // The child's onComplete and the callback share frame 30, and the child comes first.
  EXPECT_EQ(events, (std::vector<std::string>{"a@30", "cb@30", "seq@90"}));
  EXPECT_TRUE(s.finished());
}

TEST_F(TweenTest, ASequenceGoesOnWhenOneOfItsNodesIsDestroyed) {
  Node* b = Node::create("B");
  bool done = false;
  auto s = Sequence::create()
               .append(Tween::localMoveX(node, 1, 0.5f))
               .insert(0, Tween::localMoveX(b, 1, 0.5f))
               .onComplete([&] { done = true; });
  frames(5);
  Node::destroy(node);
  // 35 frames in total, past the 30 that b's move needs.
  frames(30);
  EXPECT_TRUE(done);
  EXPECT_EQ(b->localPosition.x, 1);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheRestGoOn) {
  testsupport::LogCapture log;
  bool second = false;
  // Both tweens end in the same frame, so the exception is thrown before the second callback has
  // had its turn.
  Tween::localMoveX(node, 1, 0.1f).onComplete([] { throw std::runtime_error("bad callback"); });
  Tween::localMoveY(node, 1, 0.1f).onComplete([&] { second = true; });
  frames(10);
  EXPECT_TRUE(second);
  EXPECT_TRUE(log.has("bad callback", engine::log::Level::Error));
}

TEST_F(TweenTest, KillTweensOfANodeLeavesOthers) {
  Node* b = Node::create("B");
  auto a1 = Tween::localMoveX(node, 1, 1);
  auto a2 = Tween::scale(node, 2, 1);
  auto other = Tween::localMoveX(b, 1, 1);
  EXPECT_EQ(Tweens::killTweensOf(node), 2);
  EXPECT_FALSE(a1.active());
  EXPECT_FALSE(a2.active());
  EXPECT_TRUE(other.active());
}

TEST_F(TweenTest, ValueTweensFeedTheirSetter) {
  std::vector<float> seen;
  Tween::value(0, 100, 0.5f, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
  frames(40);
  // One call per frame of the 0.5 s: none at creation and none in the ten frames after the end.
  // The assertion is fatal because the next lines index into the list.
  ASSERT_EQ(seen.size(), 30u);
  // Index 14 is the 15th call, 15/30 of the way.
  EXPECT_NEAR(seen[14], 50, 1e-3);
  EXPECT_EQ(seen.back(), 100);
}

}  // namespace
