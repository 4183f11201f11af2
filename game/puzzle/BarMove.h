#pragma once
// The horizontal scrolling of the bar of waiting pieces, bounded by
// off_XList[n] (lowest, highest scroll) when n pieces are still waiting.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"

class Game;

class BarMove : public engine::Component,
                public engine::ui::IPointerDownHandler,
                public engine::ui::IPointerUpHandler,
                public engine::ui::IDragHandler {
 public:
  std::vector<engine::Vec2> off_XList;
  bool isMove = false;
  engine::Vec2 DownPos;
  float x = 0;
  Game* game = nullptr;  // the board; found in the world when not set

  void onEnable() override;
  void onDisable() override;

  // Pointer handlers (screen positions in reference pixels).
  void OnPointerDown(engine::Vec2 position);
  void OnPointerUp(engine::Vec2 position);
  void OnDrag(engine::Vec2 position);
  void onPointerDown(const engine::ui::PointerEventData& e) override { OnPointerDown(e.position); }
  void onPointerUp(const engine::ui::PointerEventData& e) override { OnPointerUp(e.position); }
  void onDrag(const engine::ui::PointerEventData& e) override { OnDrag(e.position); }
  // A new level: the bar starts from its beginning.
  void onNewLevel();

 private:
  Game* board();
  int newLevelHandler_ = 0;
};
