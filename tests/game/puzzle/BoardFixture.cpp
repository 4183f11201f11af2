/*
 * Builds a small puzzle stage as JSON text, hands it to the Game through a replaced stage loader
 * and plays it with injected pointer events. makeBoard has to run before the piece and drag
 * helpers, since they work on the Game it creates. Each pointer step injects one event and runs
 * one frame, and drop chains the steps into a whole drag.
 */
#include "BoardFixture.h"

#include <nlohmann/json.hpp>

#include "game/puzzle/BoardView.h"
#include "game/puzzle/LevelManager.h"
#include "engine/res/Template.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/screens/PopUpPanel.h"

namespace boardtest {

using nlohmann::json;

std::string stageJson(const StagePlan& plan) {
  auto node = [](std::string name, json pos) {
    return json{{"name", name}, {"position", pos}, {"components", json::array()}, {"children", json::array()}};
  };
  json root = node("stage", json::array({0, 0, 0}));
  json ditu = node("ditu", json::array({0, 0, 0}));
  // json::array is spelled out because nlohmann turns a braced list of string-keyed pairs into an
  // object, which is wanted for each component but not for the list around them.
  ditu["components"] = json::array(
      {{{"type", "ShapePath"},
        {"points", json::array({json::array({plan.regionLeft, plan.regionBottom}), json::array({plan.regionRight, plan.regionBottom}),
                                json::array({plan.regionRight, plan.regionTop}), json::array({plan.regionLeft, plan.regionTop})})}},
       {{"type", "PolygonArea"}}});
  root["children"].push_back(ditu);
  json right = node("Right_pos", json::array({0, 0, -1}));
  json bottom = node("Botom_pos", json::array({0, 0, 0}));
  for (int i = 0; i < plan.pieces; ++i) {
    const auto cell = i < int(plan.cells.size()) ? plan.cells[std::size_t(i)] : std::pair{i, 0};
    json o = node(std::to_string(i), json::array({cell.first * G, cell.second * G, -1}));
    o["components"] = json::array({{{"type", "ShapePath"},
                                    {"points", json::array({json::array({0, 0}), json::array({G, 0}), json::array({G, G}),
                                                            json::array({0, G})})}},
                                   {{"type", "PolygonArea"}}});
    // off_pos is the centre of the cell, 2.605 from each edge, and is the anchor by which the
    // tests press and drag the piece.
    o["children"].push_back(node("off_pos", json::array({G / 2, G / 2, 0})));
    if (plan.touchBoxes) {
      // The box is three cells wide around the same centre, so it reaches one full cell beyond the
      // outline on every side.
      json box = node("myBoxCollider", json::array({0, 0, 0}));
      box["components"] = json::array({{{"type", "BoxArea"}, {"center", json::array({G / 2, G / 2})},
                                        {"size", json::array({3 * G, 3 * G})}}});
      o["children"].push_back(box);
    }
    right["children"].push_back(o);
    // Slots stand 10 apart. A piece at the slot's half scale has its centre 1.3025 above the slot,
    // which puts the centres at -36.5.
    json slot = node(std::to_string(i), json::array({i * 10.0, -36.5 - 0.5 * G / 2, -5}));
    slot["scale"] = json::array({0.5, 0.5, 1});
    bottom["children"].push_back(slot);
  }
  root["children"].push_back(right);
  root["children"].push_back(bottom);
  json lines = node("Line", json::array({0, 0, -5.5}));
  for (const auto& l : plan.lines) lines["children"].push_back(node(l, json::array({0, 0, 0})));
  root["children"].push_back(lines);
  return root.dump();
}

void BoardTest::SetUp() {
  testsupport::GameHarness::SetUp();
  engine::Input::reset();
}

void BoardTest::makeBoard(const StagePlan& s) {
  plan = s;
  RegisterPuzzleComponents();
  auto stage = engine::Template::parse(stageJson(plan), "test stage");
  ASSERT_NE(stage, nullptr);
  // The loader ignores the stage name it is asked for, so any level builds this same stage. It
  // keeps its own copy of the handle because it can run after this function has returned.
  Game::setStageLoader([stage](const std::string&, engine::Node* parent) { return stage->instantiate(parent); });
  // The game screen's pop-up layer with nothing shown on it: the board takes touches.
  engine::Node* layer = engine::Node::create("PopUpPanel");
  layer->addComponent<PopUpPanel>();
  engine::Node::create("Idle", layer)->setActive(false);
  barPos = engine::Node::create("Bar_pos");
  barPos->localPosition = {-30, -45, 0};
  boardNode = engine::Node::create("Board");
  game = boardNode->addComponent<Game>();
  // The Game fills its piece list by the end of this frame; piece() would throw on an empty one.
  frame();
}

engine::Vec3 BoardTest::anchorOf(int i) {
  Item_pictrue* p = piece(i);
  return p->off_pos ? p->off_pos->position() : p->node()->position();
}

engine::Vec2 BoardTest::screen(engine::Vec3 world) { return board::worldToScreen(world); }

void BoardTest::press(engine::Vec2 p) {
  engine::Input::injectPointer(engine::Input::PointerEvent::Down, p);
  frame();
}
void BoardTest::moveTo(engine::Vec2 p) {
  engine::Input::injectPointer(engine::Input::PointerEvent::Move, p);
  frame();
}
void BoardTest::release(engine::Vec2 p) {
  engine::Input::injectPointer(engine::Input::PointerEvent::Up, p);
  frame();
}

void BoardTest::drop(int i, float x, float y) {
  const engine::Vec3 a = anchorOf(i);
  press(screen(a));
  // The anchor rides 18 units above the finger.
  const engine::Vec3 off = piece(i)->off_pos->localPosition;
  // The finger goes to the wanted origin plus the anchor offset minus the lift: for (12.9, -7.7)
  // that is (15.505, -23.095).
  const engine::Vec2 target = screen({x + off.x, y + off.y - Item_pictrue::kLift, 0});
  moveTo(target);
  release(target);
  // Longer than the 0.2 seconds the bar takes to close up.
  advance(0.3);
}

}  // namespace boardtest
