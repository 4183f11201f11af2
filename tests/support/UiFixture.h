#pragma once
// A fresh engine with simulated time and one root canvas, for widget tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace testsupport {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    engine::Camera::reset();
    engine::ui::EventSystem::install();
    engine::ui::EventSystem::reset();
    canvasNode = engine::Node::create("Canvas");
    canvas = canvasNode->addComponent<engine::ui::Canvas>();
  }
  void TearDown() override { engine::Engine::reset(); }

  // A node with a rectangle of size at anchored position pos (from the
  // parent's centre), optionally with an image that takes the pointer.
  engine::Node* box(const char* name, engine::Node* parent, engine::Vec2 pos, engine::Vec2 size,
                    bool image = true) {
    auto* n = engine::ui::makeUiNode(name, parent ? parent : canvasNode, size);
    engine::ui::UiRect::of(n)->setAnchoredPosition(pos);
    if (image) n->addComponent<engine::ui::Image>();
    return n;
  }

  // Screen points (canvas px, y down) for a tap, a press and a drag.
  void tap(engine::Vec2 p) {
    engine::Input::injectPointer(engine::Input::PointerEvent::Down, p);
    engine::Engine::frame();
    engine::Input::injectPointer(engine::Input::PointerEvent::Up, p);
    engine::Engine::frame();
  }
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    engine::Input::injectPointer(engine::Input::PointerEvent::Down, from);
    engine::Engine::frame();
    for (int i = 1; i <= steps; ++i) {
      float t = float(i) / steps;
      engine::Input::injectPointer(engine::Input::PointerEvent::Move, from + (to - from) * t);
      engine::Engine::frame();
    }
    engine::Input::injectPointer(engine::Input::PointerEvent::Up, to);
    engine::Engine::frame();
  }

  engine::Node* canvasNode = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace testsupport
