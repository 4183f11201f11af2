/*
 * Exercises an object pool that keeps a queue of node references under each key. CreateObject
 * shows the first live entry of the queue, or builds an instance from the template and queues it
 * at once, so an object in use can also be waiting in its queue. CollectObject parks an object
 * under the pool's node after a delay and queues it again. Queue lengths therefore count entries,
 * not distinct or even living objects, and the tests trace them step by step. NodeRef serves to
 * watch objects that may be destroyed, since it turns false when its node is gone.
 */
#include "game/core/PoolManger.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/res/ComponentRegistry.h"
#include "game/core/IResetable.h"
#include "support/LogCapture.h"

using engine::Engine;
using engine::Node;
using engine::Vec3;
using testsupport::LogCapture;
using Level = engine::log::Level;

namespace {

// Counts how often the pool resets it. The template carries two of these behind a Plain, which has
// no reset, so a full reset of one instance adds 2 to the sum in resets().
struct ResetCounter : engine::Component, IResetable {
  int resets = 0;
  void ResetGameObject() override { ++resets; }
};
struct Plain : engine::Component {};

class PoolMangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
    // The template refers to its components by these strings, so the names must match those in the
    // JSON.
    engine::ComponentRegistry::add<ResetCounter>("ResetCounter");
    engine::ComponentRegistry::add<Plain>("Plain");
    exitTemplate = engine::Template::parse(
        R"({"name": "ExitPanel", "position": [3, 4, 0],
            "components": [{"type": "Plain"}, {"type": "ResetCounter"}, {"type": "ResetCounter"}],
            "children": [{"name": "Bg"}]})",
        "Prefabs/ExitPanel.json");
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null template.
    ASSERT_TRUE(exitTemplate);
    pool = PoolManger::This();
    layer = Node::create("PopUpLayer");
    // An offset parent makes local and world positions differ; with a parent at the origin a
    // mix-up would go unseen.
    layer->localPosition = {100, 200, 0};
  }
  void TearDown() override { Engine::reset(); }
  static int resets(Node* n) {
    int r = 0;
    for (auto* c : n->getComponents<ResetCounter>()) r += c->resets;
    return r;
  }

  engine::TemplatePtr exitTemplate;
  PoolManger* pool = nullptr;
  Node* layer = nullptr;
};

TEST_F(PoolMangerTest, AFreshInstanceIsNamedByItsKeyAndStaysInTheQueueWhileShown) {
  LogCapture log;
  Node* exit = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->name(), "Exit");
  EXPECT_EQ(exit->parent(), layer);
  // The placement of the call replaces the template's own position of 3, 4, 0.
  EXPECT_EQ(exit->localPosition, (Vec3{0, 0, 0}));
  EXPECT_TRUE(exit->activeInHierarchy());
  EXPECT_EQ(resets(exit), 0);  // not run on a fresh instance
  EXPECT_TRUE(exit->find("Bg"));

  // GetObj only looks at the queue: the length is still 1 afterwards. It logs at Error level even
  // when it finds an object.
  EXPECT_EQ(pool->GetObj("Exit"), exit);
  EXPECT_TRUE(log.has("game.Count>0", Level::Error));
  EXPECT_EQ(pool->QueueLength("Exit"), 1);
}

// The first call leaves one entry behind, so the second takes that same node, moves it to the new
// parent and resets it although it was never handed back.
TEST_F(PoolMangerTest, ASecondTakeBeforeAHandBackAnswersTheSameInstanceAgain) {
  Node* first = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  first->localPosition = {7, 7, 7};
  Node* other = Node::create("OtherLayer");
  Node* again = pool->CreateObject("Exit", exitTemplate, {1, 2, 3}, {0, 0, 30}, other, CoordinateSys::Local);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->parent(), other);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(resets(again), 2);  // both resettable components, once each
  EXPECT_EQ(again->localPosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(again->localRotation.z, 30);
  // Taken from the queue: the next take makes a new one.
  EXPECT_EQ(pool->QueueLength("Exit"), 0);
  EXPECT_NE(pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local), first);
}

TEST_F(PoolMangerTest, AHandBackParksTheInstanceAfterTheNextFrameAndQueuesItTwice) {
  Node* exit = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  pool->CollectObject(exit, 0, "");
  EXPECT_TRUE(exit->activeSelf());  // t = 0 still waits for a later frame
  EXPECT_EQ(exit->parent(), layer);
  Engine::frame();
  EXPECT_EQ(exit->parent(), pool->node());
  EXPECT_FALSE(exit->activeSelf());
  // One entry dates from the creation and one from the hand-back, both for the same node. The two
  // takes below therefore both answer exit and leave 0.
  EXPECT_EQ(pool->QueueLength("Exit"), 2);

  Node* a = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  Node* b = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  EXPECT_EQ(a, exit);
  EXPECT_EQ(b, exit);
  EXPECT_TRUE(exit->activeInHierarchy());
  EXPECT_EQ(exit->parent(), layer);
  EXPECT_EQ(pool->QueueLength("Exit"), 0);
}

TEST_F(PoolMangerTest, AHandBackWaitsItsDelayAndANamedOneLogsTheName) {
  LogCapture log;
  Node* exit = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  // With the node's own name changed, only the name passed to CollectObject can lead to the "Exit"
  // queue.
  exit->setName("Renamed");
  pool->CollectObject(exit, 0.5f, "Exit");
  // 0.4 s is short of the 0.5 s delay, and the further 0.2 s passes it at 0.6 s.
  Engine::advance(0.4);
  EXPECT_TRUE(exit->activeSelf());
  Engine::advance(0.2);
  EXPECT_FALSE(exit->activeSelf());
  EXPECT_EQ(exit->parent(), pool->node());
  EXPECT_TRUE(log.has("Name:Exit"));
  EXPECT_EQ(pool->QueueLength("Exit"), 2);
}

TEST_F(PoolMangerTest, AHandBackToAnUnknownKeyDestroysTheObjectAndLogs) {
  LogCapture log;
  Node* stray = Node::create("Stray");
  engine::NodeRef ref(stray);
  pool->CollectObject(stray, 0, "");
  Engine::frame();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.has("对象池中没有：Stray", Level::Error));

  Node* named = Node::create("Named");
  engine::NodeRef ref2(named);
  pool->CollectObject(named, 1, "NoSuchKey");
  // For a named hand-back the error is there before any frame has run, while the destruction still
  // waits its second: alive at 0.5 s, gone at 1.1 s.
  EXPECT_TRUE(log.has("对象池中没有：NoSuchKey", Level::Error));
  Engine::advance(0.5);
  EXPECT_TRUE(ref2);  // after t seconds
  Engine::advance(0.6);
  EXPECT_FALSE(ref2);
}

TEST_F(PoolMangerTest, MaxCountIsClampedAndZeroDestroysEveryHandBack) {
  struct Case {
    int set, stored;
  };
  for (auto c : {Case{-5, 0}, Case{0, 0}, Case{3, 3}, Case{INT_MAX, INT_MAX}}) {
    pool->MaxCount(c.set);
    EXPECT_EQ(pool->MaxCount(), c.stored);
  }
  // The limit becomes 0, so a handed-back object is destroyed rather than parked.
  pool->MaxCount(-5);
  Node* exit = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  engine::NodeRef ref(exit);
  pool->CollectObject(exit, 0, "");
  Engine::frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(pool->QueueLength("Exit"), 1);  // the queue keeps its (now dead) entry
  // The dead entry is skipped: a fresh instance is made.
  Node* fresh = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(PoolMangerTest, PreloadedInstancesComeOutInCreationOrderShownAndReset) {
  pool->PreLoad(exitTemplate, 3);
  // PreLoad takes the key from the template's name, not from an argument.
  ASSERT_EQ(pool->QueueLength("ExitPanel"), 3);
  std::vector<Node*> made;
  for (auto& ref : pool->pool["ExitPanel"]) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(ref->name(), "ExitPanel");
    EXPECT_EQ(ref->parent(), nullptr);
    // The order is noted before any take, because each take below removes an entry from this
    // queue.
    made.push_back(ref.get());
  }
  for (int i = 0; i < 3; ++i) {
    Node* n = pool->CreateObject("ExitPanel", exitTemplate);
    EXPECT_EQ(n, made[i]);
    EXPECT_TRUE(n->activeSelf());
    // Unlike a fresh instance, a preloaded one counts as reused, so both counters run on its first
    // showing.
    EXPECT_EQ(resets(n), 2);
    EXPECT_EQ(n->position(), (Vec3{0, 0, 0}));
  }
}

TEST_F(PoolMangerTest, GetObjLogsForAnEmptyQueueAndNothingForAnUnknownKey) {
  LogCapture log;
  EXPECT_EQ(pool->GetObj("Nothing"), nullptr);
  EXPECT_TRUE(log.lines().empty());
  pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  // The first call queues its new instance and the second takes it out, leaving a known key with
  // an empty queue. That case logs, whereas an unknown key stays silent.
  pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);  // empties the queue
  EXPECT_EQ(pool->GetObj("Exit"), nullptr);
  EXPECT_TRUE(log.has("game.Count<=0", Level::Error));
}

TEST_F(PoolMangerTest, TransformObjectPlacesInWorldOrLocalSpaceAndIgnoresOtherValues) {
  Node* n = Node::create("N", layer);
  pool->TransformObject({1, 2, 3}, {0, 0, 45}, n, CoordinateSys::World);
  EXPECT_NEAR(n->position().x, 1, 1e-4);
  EXPECT_NEAR(n->position().y, 2, 1e-4);
  // The layer stands at x = 100, so world x = 1 is local x = -99.
  EXPECT_NEAR(n->localPosition.x, -99, 1e-4);
  EXPECT_NEAR(n->rotationZ(), 45, 1e-4);
  pool->TransformObject({1, 2, 3}, {0, 0, 10}, n, CoordinateSys::Local);
  EXPECT_EQ(n->localPosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(n->localRotation.z, 10);
  // The value 7 names no coordinate system; the node keeps the position from the Local call before
  // it.
  pool->TransformObject({9, 9, 9}, {0, 0, 0}, n, static_cast<CoordinateSys>(7));
  EXPECT_EQ(n->localPosition, (Vec3{1, 2, 3}));
}

TEST_F(PoolMangerTest, ClearDestroysEveryQueuedObjectAndForgetsTheKey) {
  Node* shown = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  pool->PreLoad(exitTemplate, 2);
  engine::NodeRef shownRef(shown);
  // A copy of the queue, so the references can still be asked after the key has been erased from
  // the map.
  auto parked = pool->pool["ExitPanel"];
  pool->Clear("Unknown");  // nothing
  pool->Clear("Exit");
  Engine::frame();
  EXPECT_FALSE(shownRef);  // in use, but in the queue: destroyed too
  EXPECT_FALSE(pool->pool.contains("Exit"));
  EXPECT_TRUE(parked[0]);
  pool->ClearAll();
  Engine::frame();
  EXPECT_FALSE(parked[0]);
  EXPECT_FALSE(parked[1]);
  EXPECT_TRUE(pool->pool.empty());
}

TEST_F(PoolMangerTest, ANullTemplateFailsWithALogLineAndNoInstance) {
  LogCapture log;
  EXPECT_EQ(pool->CreateObject("Exit", nullptr), nullptr);
  pool->PreLoad(nullptr, 2);
  // Two error lines for the two calls, although PreLoad was asked for two instances.
  EXPECT_EQ(log.count("PoolManger", Level::Error), 2);
}

TEST_F(PoolMangerTest, AHandBackEndsSilentlyWhenThePoolGoesFirst) {
  Node* exit = pool->CreateObject("Exit", exitTemplate, layer, CoordinateSys::Local);
  pool->CollectObject(exit, 1, "");
  // Deactivating the pool's node ends the waiting hand-back. After 2 s, past its 1 s delay, the
  // object is still shown under its old parent.
  pool->node()->setActive(false);
  Engine::advance(2);
  EXPECT_TRUE(exit->activeSelf());
  EXPECT_EQ(exit->parent(), layer);
}

}  // namespace
