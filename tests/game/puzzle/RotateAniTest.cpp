/*
 * Checks how a spinner turns its node under simulated time, for both ways it can count Speed. In
 * the normal mode Speed is turns per second about the chosen axis; with isDeadLock set it is
 * degrees per frame, and an angle beyond 360 either way goes back to 0. The first frame runs the
 * component's start, so each test lets one pass before it measures.
 */
#include "game/puzzle/RotateAni.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {
struct Spin : ::testing::Test {
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
  }
  void TearDown() override { engine::Engine::reset(); }
};
}  // namespace

TEST_F(Spin, TurnsSpeedTurnsASecondAboutItsAxis) {
  struct Case { RotateAni::RotateDir dir; engine::Vec3 perSecond; };
  const std::vector<Case> cases = {
      {RotateAni::RotateDir::X, {360, 0, 0}}, {RotateAni::RotateDir::Y, {0, 360, 0}}, {RotateAni::RotateDir::Z, {0, 0, 360}}};
  for (const auto& c : cases) {
    engine::Node* n = engine::Node::create("spinner");
    auto* r = n->addComponent<RotateAni>();
    r->_RotateDir = c.dir;
    r->Speed = 0.5f;
    engine::Engine::frame();  // start
    const engine::Vec3 before = n->localRotation;
    engine::Engine::advance(1.0);
    const engine::Vec3 turned = n->localRotation - before;
    // Half a turn a second gives 180 degrees on the chosen axis and 0 on the others.
    EXPECT_NEAR(turned.x, c.perSecond.x * 0.5f, 1.0);
    EXPECT_NEAR(turned.y, c.perSecond.y * 0.5f, 1.0);
    EXPECT_NEAR(turned.z, c.perSecond.z * 0.5f, 1.0);
    engine::Node::destroy(n);
    engine::Engine::frame();
  }
}

TEST_F(Spin, DeadLockedStepsByFramesAndWrapsAround) {
  engine::Node* n = engine::Node::create("spinner");
  n->localRotation = {0, -10, 0};
  auto* r = n->addComponent<RotateAni>();
  r->_RotateDir = RotateAni::RotateDir::Y;
  r->isDeadLock = true;
  r->Speed = 100;
  engine::Engine::frame();  // start reads Y = -10, then the first step
  EXPECT_FLOAT_EQ(r->Y, -110);
  // From -110 the steps give -210, -310 and -410.
  for (int i = 0; i < 3; ++i) engine::Engine::frame();
  EXPECT_FLOAT_EQ(r->Y, 0) << "-410 is below -360: back to 0";
  EXPECT_FLOAT_EQ(n->localRotation.y, 0);
  r->_RotateDir = RotateAni::RotateDir::Z;
  for (int i = 0; i < 4; ++i) engine::Engine::frame();
  EXPECT_FLOAT_EQ(r->Z, 0) << "400 is above 360: back to 0";
}
