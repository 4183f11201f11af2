/*
 * Checks how nodes and their components live through frames: callback order, deferred removal,
 * transforms, scene changes, component lookup and the update list. Small recording components
 * write what happens to them into one shared list, which the tests compare with the exact sequence
 * they expect. The fixture resets the engine and empties that list before each test, then
 * simulated frames are run one by one, so a callback can be tied to the call or frame that caused
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Shared by the recording components of this file; SetUp clears it, or the entries of one test
// would show up in the next.
std::vector<std::string> calls;

// Writes each callback as id and event, so that several recorders can share one list and still be
// told apart.
struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void awake() override { calls.push_back(id + ".awake"); }
  void onEnable() override { calls.push_back(id + ".enable"); }
  void start() override { calls.push_back(id + ".start"); }
  void update() override { calls.push_back(id + ".update"); }
  void onDisable() override { calls.push_back(id + ".disable"); }
  void onDestroy() override { calls.push_back(id + ".destroy"); }
};

struct Thrower : Component {
  int updates = 0;
  void update() override {
    // Counted before the throw, so the count shows that the component is called again in the frame
    // after a failure.
    ++updates;
    throw std::runtime_error("boom");
  }
};

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// Not a Component: it stands for an interface that a component implements besides its base class.
struct Marker {
  virtual ~Marker() = default;
};
struct Marked : Component, Marker {};
// Each N is a type of its own, which gives the lookup test many distinct types to ask for.
template <int N>
struct Kind : Component {};

// Asks for itself while it goes: still there when disabled, gone once destroyed.
struct SelfAsker : Component {
  // Must be set before the component is disabled or destroyed, since both callbacks write through
  // it.
  std::vector<bool>* seen = nullptr;
  void onDisable() override { seen->push_back(node()->getComponent<SelfAsker>() == this); }
  void onDestroy() override { seen->push_back(node()->getComponent<SelfAsker>() == this); }
};

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
    calls.clear();
  }
  void TearDown() override { Engine::reset(); }
};
}  // namespace

TEST_F(NodeTest, LifecycleRunsInOrder) {
  Node* n = Node::create("A");
  n->addComponent<Recorder>("r");
  Engine::frame();
  Engine::frame();
  // Switching off and on again repeats onDisable and onEnable, but not awake.
  n->setActive(false);
  n->setActive(true);
  // No frame follows, yet disable and destroy are expected in the list: the callbacks run inside
  // the destroy call, and only the release of the node waits for the end of the frame.
  Node::destroy(n);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.update",
                                              "r.disable", "r.enable", "r.disable", "r.destroy"}));
}

TEST_F(NodeTest, InactiveNodeWakesOnFirstActivation) {
  Node* parent = Node::create("P");
  parent->setActive(false);
  Node* child = Node::create("C", parent);
  // The parent is inactive, so even awake is held back, and the frame below leaves the list empty.
  child->addComponent<Recorder>("c");
  Engine::frame();
  EXPECT_TRUE(calls.empty());
  parent->setActive(true);
  Engine::frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable", "c.start", "c.update"}));
}

TEST_F(NodeTest, DestroyIsDeferredToEndOfFrame) {
  Node* a = Node::create("A");
  // The reference turns false as soon as destroy is called, while the node still stands among the
  // roots, so it can be tested within the same frame.
  NodeRef ref(a);
  Node::destroy(a);
  EXPECT_EQ(World::find("A"), nullptr);  // gone from lookups at once
  EXPECT_FALSE(ref);
  EXPECT_EQ(World::roots().size(), 1u);  // but still held until the frame ends
  Engine::frame();
  EXPECT_TRUE(World::roots().empty());
}

TEST_F(NodeTest, FindByPathAndWorldTransform) {
  Node* root = Node::create("Canvas");
  Node* bg = Node::create("Bg", root);
  Node* title = Node::create("Title", bg);
  Node* text = Node::create("TitleText", title);
  EXPECT_EQ(root->find("Bg/Title/TitleText"), text);
  EXPECT_EQ(World::find("Canvas/Bg/Title"), title);
  EXPECT_EQ(root->find("Bg/Nope"), nullptr);
  EXPECT_EQ(text->path(), "Canvas/Bg/Title/TitleText");

  bg->localPosition = {10, 0, 0};
  bg->localRotation = {0, 0, 90};
  bg->localScale = {2, 2, 1};
  title->localPosition = {1, 0, 0};
  // The parent's scale, rotation and position apply in that order: (1, 0) doubles to (2, 0), turns
  // by 90 degrees to (0, 2) and moves to (10, 2).
  Vec3 p = title->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  // The position given is in world space and has to be taken back through the parent: the world
  // origin becomes local (0, 5), which doubles to (0, 10), turns to (-10, 0) and moves to (0, 0).
  title->setPosition({0, 0, 0});
  EXPECT_NEAR(title->position().x, 0, 1e-4);
  EXPECT_NEAR(title->position().y, 0, 1e-4);

  // Re-parenting keeps the world position.
  title->setParent(nullptr);
  EXPECT_NEAR(title->position().x, 0, 1e-4);
  EXPECT_EQ(title->parent(), nullptr);
}

TEST_F(NodeTest, ExceptionInUpdateEndsOnlyThatCall) {
  Node* n = Node::create("A");
  auto* t = n->addComponent<Thrower>();
  // Added behind the thrower on the same node, so it would miss its updates if the exception ended
  // the whole frame.
  n->addComponent<Recorder>("after");
  Engine::frame();
  Engine::frame();
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.update"), 2);
}

TEST_F(NodeTest, SceneLoadKeepsMarkedRoots) {
  // The builder makes one root named after the scene index, so a lookup by name tells which scene
  // is loaded. It returns true for 0 and 1, the two used here.
  SceneManager::setBuilder([](int index) {
    Node::create("Scene" + std::to_string(index));
    return index < 2;
  });
  SceneManager::loadSceneNow(0);
  Node* kept = Node::create("Kept");
  kept->dontDestroyOnLoad();
  // Unlike loadSceneNow, this only asks for the change; the old scene can still be found until the
  // next frame has run.
  SceneManager::loadScene(1);
  EXPECT_NE(World::find("Scene0"), nullptr);  // not before the frame ends
  Engine::frame();
  EXPECT_EQ(World::find("Scene0"), nullptr);
  EXPECT_NE(World::find("Scene1"), nullptr);
  EXPECT_NE(World::find("Kept"), nullptr);
  EXPECT_EQ(SceneManager::activeScene(), 1);
}

namespace {
// Overrides start and lateUpdate only: the frame loop stops calling its
// empty update, never its start or its lateUpdate.
struct LateOnly : Component {
  void start() override { calls.push_back("late.start"); }
  void lateUpdate() override { calls.push_back("late.late"); }
};
struct UpdateOnly : Component {
  void update() override { calls.push_back("upd.update"); }
};
}  // namespace

TEST_F(NodeTest, ComponentsWithoutAnUpdateStillStartAndGetTheirLateUpdate) {
  Node* n = Node::create("A");
  n->addComponent<LateOnly>();
  Engine::frame();
  n->addComponent<UpdateOnly>();
  Engine::frame();
  // The frame after this adds nothing to the list, and the one after reactivation adds an update
  // and a late update but no second start.
  n->setActive(false);
  Engine::frame();
  n->setActive(true);
  Engine::frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"late.start", "late.late", "upd.update", "late.late", "upd.update",
                                              "late.late"}));
}

// Answers are remembered per node; every change of its components must show
// in the very next lookup, misses included.
TEST_F(NodeTest, GetComponentFollowsAddRemoveAndDestroy) {
  Node* n = Node::create("A");
  EXPECT_EQ(n->getComponent<Base>(), nullptr);
  auto* other = n->addComponent<Other>();
  // Asked again after an unrelated component was added, so that a miss is already on record when
  // Derived arrives and has to be replaced by a hit.
  EXPECT_EQ(n->getComponent<Base>(), nullptr);
  EXPECT_EQ(n->getComponent<Other>(), other);
  auto* derived = n->addComponent<Derived>();
  EXPECT_EQ(n->getComponent<Base>(), derived);
  EXPECT_EQ(n->getComponent<Derived>(), derived);
  auto* marked = n->addComponent<Marked>();
  // With two base classes the Marker part can lie at another address than the component, so the
  // expected pointer is cast the same way.
  EXPECT_EQ(n->getComponent<Marker>(), static_cast<Marker*>(marked));
  EXPECT_EQ(n->getComponent<const Other>(), other);

  // Derived had answered for two types, its own and Base, and both answers must go with it.
  n->removeComponent(derived);
  EXPECT_EQ(n->getComponent<Base>(), nullptr);
  EXPECT_EQ(n->getComponent<Derived>(), nullptr);
  auto* base = n->addComponent<Base>();
  EXPECT_EQ(n->getComponent<Base>(), base);
  EXPECT_EQ(n->getComponent<Derived>(), nullptr);

  // More types asked than a node remembers: the answers stay right.
  auto* k3 = n->addComponent<Kind<3>>();
  // Asks for twenty types in a row, of which only Kind<3> is on the node. The hit is compared by
  // pointer, the others only by being there or not.
  auto askAll = [&] {
    return std::vector<bool>{n->getComponent<Kind<0>>() != nullptr,  n->getComponent<Kind<1>>() != nullptr,
                             n->getComponent<Kind<2>>() != nullptr,  n->getComponent<Kind<3>>() == k3,
                             n->getComponent<Kind<4>>() != nullptr,  n->getComponent<Kind<5>>() != nullptr,
                             n->getComponent<Kind<6>>() != nullptr,  n->getComponent<Kind<7>>() != nullptr,
                             n->getComponent<Kind<8>>() != nullptr,  n->getComponent<Kind<9>>() != nullptr,
                             n->getComponent<Kind<10>>() != nullptr, n->getComponent<Kind<11>>() != nullptr,
                             n->getComponent<Kind<12>>() != nullptr, n->getComponent<Kind<13>>() != nullptr,
                             n->getComponent<Kind<14>>() != nullptr, n->getComponent<Kind<15>>() != nullptr,
                             n->getComponent<Kind<16>>() != nullptr, n->getComponent<Kind<17>>() != nullptr,
                             n->getComponent<Kind<18>>() != nullptr, n->getComponent<Kind<19>>() != nullptr};
  };
  std::vector<bool> want(20, false);
  want[3] = true;
  EXPECT_EQ(askAll(), want);
  // The second round meets whatever the first one left remembered, and the lookup of Other after
  // it asks for a type from before both rounds.
  EXPECT_EQ(askAll(), want);
  EXPECT_EQ(n->getComponent<Other>(), other);

  Node::destroy(n);  // destroyed components are no longer answered
  EXPECT_EQ(n->getComponent<Other>(), nullptr);
  EXPECT_EQ(n->getComponent<Marker>(), nullptr);
}

TEST_F(NodeTest, ComponentSeesItselfUntilDestroyed) {
  std::vector<bool> seen;
  Node* n = Node::create("A");
  auto* a = n->addComponent<SelfAsker>();
  a->seen = &seen;
  // Removal runs both callbacks before it returns: the component still finds itself in onDisable
  // (true) and no longer in onDestroy (false).
  n->removeComponent(a);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(n->getComponent<SelfAsker>(), nullptr);

  seen.clear();
  auto* b = n->addComponent<SelfAsker>();
  b->seen = &seen;
  EXPECT_EQ(n->getComponent<SelfAsker>(), b);
  // Destroying the whole node must keep to the same order as removing a single component.
  Node::destroy(n);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The frame keeps its list of components to update while nothing changes;
// after steady frames every change still shows in the very next frame.
TEST_F(NodeTest, UpdatesFollowEachChangeAfterSteadyFrames) {
  Node* root = Node::create("R");
  Node* a = Node::create("A", root);
  Node* b = Node::create("B", root);
  a->addComponent<Recorder>("a");
  auto* rb = b->addComponent<Recorder>("b");
  // The first two frames absorb any enable and start calls and let things settle; only what the
  // third one adds is returned, so the expected lists hold updates alone.
  auto steadyThenFrame = [] {
    Engine::frame();
    Engine::frame();
    calls.clear();
    Engine::frame();
    return calls;
  };
  using Calls = std::vector<std::string>;
  EXPECT_EQ(steadyThenFrame(), (Calls{"a.update", "b.update"}));
  a->setActive(false);
  EXPECT_EQ(steadyThenFrame(), (Calls{"b.update"}));
  a->setActive(true);
  rb->setEnabled(false);
  EXPECT_EQ(steadyThenFrame(), (Calls{"a.update"}));
  rb->setEnabled(true);
  // Updates follow the order of siblings, so moving b to the front also puts its update first.
  b->setSiblingIndex(0);
  EXPECT_EQ(steadyThenFrame(), (Calls{"b.update", "a.update"}));
  // The new node is a child of a, and its update comes after that of its parent.
  Node::create("C", a)->addComponent<Recorder>("c");
  EXPECT_EQ(steadyThenFrame(), (Calls{"b.update", "a.update", "c.update"}));
  Node::destroy(b);
  EXPECT_EQ(steadyThenFrame(), (Calls{"a.update", "c.update"}));
}
