/*
 * Turns numbers into rows of digit sprites. A caller collects the slot nodes with Named or At,
 * picks a sheet, and ShowNumber or ShowDigits fills the slots through SetDigit; FitRow then sizes
 * the row. The sheets are the shared vectors of ResourcesLoad, filled on demand.
 */
#include "game/screens/ScreenDigits.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRect.h"
#include "game/core/ResourcesLoad.h"

namespace ScreenDigits {
namespace {
const Sheet& loaded(std::vector<engine::SpritePtr>& sheet, const char* path) {
  // Emptiness is the only sign of "not loaded", so a load that yields nothing is tried again on
  // the next call.
  if (sheet.empty()) sheet = ResourcesLoad::LoadSheet(path);
  return sheet;
}
}  // namespace

const Sheet& TXNum() { return loaded(ResourcesLoad::TXNum, "Sprite/TXNum"); }
const Sheet& SZNun() { return loaded(ResourcesLoad::SZNun, "Sprite/SZNun"); }
const Sheet& SZNun2() { return loaded(ResourcesLoad::SZNun2, "Sprite/SZNun2"); }

void SetDigit(engine::Node* image, int digit, const Sheet& sheet) {
  if (!image) return;
  image->setActive(true);
  auto* img = image->getComponent<engine::ui::Image>();
  // The image is already active here, so a digit outside the sheet leaves it showing its former
  // sprite.
  if (!img || digit < 0 || digit >= int(sheet.size())) return;
  img->sprite = sheet[digit];
  img->setNativeSize();
}

void ShowDigits(const std::vector<engine::Node*>& slots, const std::string& digits, const Sheet& sheet) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    // With three slots, "42" fills the first two and hides the third; "1234" shows 123.
    if (i < digits.size()) SetDigit(slots[i], digits[i] - '0', sheet);
    else slots[i]->setActive(false);
  }
}

void ShowNumber(const std::vector<engine::Node*>& slots, int number, const Sheet& sheet) {
  // A negative number shows as 0, since a minus sign has no sprite.
  ShowDigits(slots, std::to_string(number < 0 ? 0 : number), sheet);
}

void FitRow(engine::Node* row, float room) {
  auto* group = row ? row->getComponent<engine::ui::LayoutGroup>() : nullptr;
  auto* rect = row ? engine::ui::UiRect::of(row) : nullptr;
  if (!group || !rect || room <= 0) return;
  const float width = group->preferredSize().x;
  if (width <= 0) return;
  rect->setWidth(width);
  // A 250 wide row in a room of 200 gets scale 0.8; a 150 wide one stays at 1, never enlarged.
  const float scale = std::min(1.f, room / width);
  row->localScale = {scale, scale, 1};
  engine::ui::rebuildLayoutImmediate(row);
}

std::vector<engine::Node*> Named(engine::Node* parent, std::initializer_list<const char*> names) {
  std::vector<engine::Node*> out;
  // Missing children keep their place as nullptr, so later slots still match their digits.
  for (const char* n : names) out.push_back(parent ? parent->find(n) : nullptr);
  return out;
}

std::vector<engine::Node*> At(engine::Node* parent, std::initializer_list<int> indices) {
  std::vector<engine::Node*> out;
  for (int i : indices) out.push_back(parent ? parent->child(i) : nullptr);
  return out;
}

}  // namespace ScreenDigits
