/*
 * Covers two kinds of singleton: Singleton, a plain object made on first use from any thread, and
 * SceneSingleton, a component living on a node. The scene kind is found or created by This(),
 * while Registered() only reports the current instance. Its tests turn on the order in which
 * components wake, since a second instance destroys its own node at start-up.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/core/SceneSingleton.h"

using engine::Engine;
using engine::Node;

namespace {

// Counts constructor runs, which would reveal an extra instance even if every caller got the same
// pointer.
std::atomic<int> plainMade{0};
struct PlainManager : Singleton<PlainManager> {
  PlainManager() { ++plainMade; }
};

namespace managers {
struct HolderManager : SceneSingleton<HolderManager> {};
}  // namespace managers
using managers::HolderManager;

struct SceneManagerLike : SceneSingleton<SceneManagerLike> {};

// Asks for the singleton during its own awake, before the T placed after it
// in the same tree has run its start-up.
struct EarlyCaller : engine::Component {
  SceneManagerLike* seen = nullptr;
  void awake() override { seen = SceneManagerLike::This(); }
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  // Scene singletons live in the engine's world, so a reset on both sides keeps one test's
  // instance from the next.
  void SetUp() override { Engine::reset(); }
  void TearDown() override { Engine::reset(); }
};

TEST(SingletonTest, FirstUseFromManyThreadsMakesExactlyOneInstance) {
  std::vector<std::thread> threads;
  std::vector<PlainManager*> seen(8);
  // The vector has its 8 elements already and each thread writes only its own, with i copied, so
  // no lock is needed; the joins come before the reading.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = PlainManager::This(); });
  for (auto& t : threads) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(PlainManager::This(), seen[0]);
  EXPECT_EQ(plainMade.load(), 1);
}

TEST_F(SceneSingletonTest, AccessWithoutAnInstanceMakesOneHolderNamedAfterTheClass) {
  HolderManager* first = HolderManager::This();
  HolderManager* second = HolderManager::This();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->node()->name(), "HolderManager");
  EXPECT_TRUE(first->node()->keptAcrossLoads());
  int holders = 0;
  for (auto& r : engine::World::roots()) holders += r->name() == "HolderManager";
  EXPECT_EQ(holders, 1);
}

TEST_F(SceneSingletonTest, ADuplicateDestroysItsOwnObjectAtStartUp) {
  Node* a = Node::create("A");
  auto* first = a->addComponent<SceneManagerLike>();
  Node* b = Node::create("B");
  b->addComponent<SceneManagerLike>();
  EXPECT_EQ(SceneManagerLike::This(), first);
  // The duplicate's node is marked destroyed as soon as the component is added, without a flush.
  EXPECT_TRUE(b->destroyed());
  EXPECT_FALSE(a->destroyed());
}

TEST_F(SceneSingletonTest, InstanceFoundBeforeItsStartUpStaysRegistered) {
  Node* scene = Node::create("Scene");
  // Inactive nodes do not wake their components, so the whole tree can be built before any awake
  // runs.
  scene->setActive(false);
  auto* caller = Node::create("Caller", scene)->addComponent<EarlyCaller>();
  Node* holder = Node::create("Manager", scene);
  auto* placed = holder->addComponent<SceneManagerLike>();
  scene->setActive(true);  // Caller wakes first and finds the placed one

  EXPECT_EQ(caller->seen, placed);
  EXPECT_EQ(SceneManagerLike::This(), placed);
  // The manager was registered by the caller's lookup before its own awake, which must recognise
  // itself and not take itself for a duplicate.
  EXPECT_FALSE(holder->destroyed());
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedOnNextAccess) {
  HolderManager* first = HolderManager::This();
  Node::destroy(first->node());
  engine::World::flushDestroyed();
  // Registered() comes first because This() would create the replacement and hide an instance left
  // behind.
  EXPECT_EQ(HolderManager::Registered(), nullptr);
  HolderManager* next = HolderManager::This();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->node()->destroyed());
}

}  // namespace
