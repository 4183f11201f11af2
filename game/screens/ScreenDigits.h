#pragma once
// Numbers drawn with digit images: the balance of the top bar and the counts
// of the game panel. Each digit image takes its sprite's own size; a layout
// group on the parent lines the shown ones up.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class Node;
}

namespace ScreenDigits {

using Sheet = std::vector<engine::SpritePtr>;

// The digit sheets, loaded on first use when the start-up load has not run.
const Sheet& TXNum();
const Sheet& SZNun();
const Sheet& SZNun2();

// Shows image with the digit's sprite at the sprite's size.
void SetDigit(engine::Node* image, int digit, const Sheet& sheet);
// The decimal digits of number (0 and above) on slots from the left; slots
// without a digit are hidden, digits without a slot are left out.
void ShowNumber(const std::vector<engine::Node*>& slots, int number, const Sheet& sheet);
// The same for a text of digits.
void ShowDigits(const std::vector<engine::Node*>& slots, const std::string& digits, const Sheet& sheet);

// Fits a row of digits (a layout group) into `room` reference pixels of
// width: the row takes its content's width and shrinks evenly when that is
// wider, so long numbers stay whole and clear of what lies beside them.
void FitRow(engine::Node* row, float room);

// Children of parent by name, or by position (nullptr where missing).
std::vector<engine::Node*> Named(engine::Node* parent, std::initializer_list<const char*> names);
std::vector<engine::Node*> At(engine::Node* parent, std::initializer_list<int> indices);

}  // namespace ScreenDigits
