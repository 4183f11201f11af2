#pragma once
// Where a tip stands: a stretch of the screen where it covers no text and no
// button the player has in front of them, the first one from the top that it
// fits (else the tallest). Over a dialog, the red packet or the wheel, that is
// above or below what they show; on the game page a stretch free of the
// strips, the promoted items and the guide; on the withdrawal page and the task page,
// whose lists run down to the buttons under them, it is the page's title
// strip (a title written there gives way while the tip shows). Off the game
// screen the tip keeps the place its box was made with, unless a dialog shows.
#include <optional>

#include "engine/core/Node.h"

struct TipSpot {
  // Screen pixels of the reference canvas, from the top-left.
  float top = 0, bottom = 0, left = 0, right = 0;
  engine::Node* yields = nullptr;  // a label hidden while the tip stands over it
};

// tipWidth, tipHeight: the size the tip would like; the spot may be smaller.
// tipCanvas: the tip's own canvas, which is not looked at.
std::optional<TipSpot> FindTipSpot(float tipWidth, float tipHeight, const engine::Node* tipCanvas);
