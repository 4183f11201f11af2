// The tip box: made with the first tip, sized to its text and stood where it
// covers nothing the player has in front of them (TipSpot), following the
// screen while it shows.
#include <algorithm>

#include "engine/res/Resources.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/Timer.h"
#include "game/screens/TipSpot.h"
#include "game/startup/GameContral.h"

namespace {
constexpr float kTipsSeconds = 3;
constexpr const char* kTipsTemplate = "Prefabs/TipsCanvas";
constexpr float kTipWidth = 560;
constexpr float kClearance = 8;     // kept free above and below the tip in its spot
constexpr float kTextPadding = 36;  // the box's height beyond its lines
constexpr float kSmallestFont = 22;
}  // namespace

void GameContral::MakeTips() {
  Tips = TipInfos = nullptr;
  engine::Node* overlay = engine::Resources::instantiate(kTipsTemplate);
  if (!overlay) {
    Debug_ger::LogWarning(std::string("GameContral: no tip box (template ") + kTipsTemplate +
                          " missing); tips go to the log only");
    return;
  }
  overlay->dontDestroyOnLoad();
  tipsOverlay_ = overlay->weak();
  Tips = overlay->find("Tips");
  TipInfos = overlay->find("Tips/TipInfos");
  if (auto* text = TipInfos ? TipInfos->getComponent<engine::ui::Text>() : nullptr) tipFontSize_ = text->fontSize;
  if (auto* box = Tips ? engine::ui::UiRect::of(Tips) : nullptr) {
    tipHome_ = box->anchoredPosition();
    tipLeastHeight_ = box->size().y;
  }
  if (Tips) Tips->setActive(false);
}

void GameContral::HideTips() {
  Timer::StopSchedule(this, TipsKey);
  if (Tips && TipsAlive()) Tips->setActive(false);
  yieldToTip(nullptr);
}

void GameContral::ShowTips(const std::string& info) {
  Timer::StopSchedule(this, TipsKey);
  Debug_ger::Log("ShowTips: " + info);
  if (!TipsAlive()) MakeTips();  // made with the first tip
  if (Tips && TipsAlive()) {
    Tips->setActive(true);
    if (auto* text = TipInfos ? TipInfos->getComponent<engine::ui::Text>() : nullptr) {
      text->setText(info);
      text->rebuild();
    }
    PlaceTips();
  }
  Timer::StartSchedule(
      this, kTipsSeconds,
      [] {
        if (GameContral* g = Registered()) g->HideTips();
      },
      TipsKey, false);
}

void GameContral::update() {
  if (Tips && TipsAlive() && Tips->activeSelf()) PlaceTips();
}

void GameContral::PlaceTips() {
  auto* text = TipInfos ? TipInfos->getComponent<engine::ui::Text>() : nullptr;
  auto* box = engine::ui::UiRect::of(Tips);
  auto overlay = tipsOverlay_.lock();
  if (!text || !box || !overlay) return;
  const engine::ui::ScreenRect screen = engine::ui::screenRect(*overlay);
  const float wanted = fitTipText(*text, kTipWidth, 1e9f) + 2 * kClearance;
  // Off the game screen the box keeps the place it was made with.
  const TipSpot spot = FindTipSpot(kTipWidth, wanted, overlay.get())
                           .value_or(TipSpot{screen.h / 2 - tipHome_.y - wanted / 2, screen.h / 2 - tipHome_.y + wanted / 2,
                                             (screen.w - kTipWidth) / 2, (screen.w + kTipWidth) / 2, nullptr});
  yieldToTip(spot.yields);
  const float width = spot.right - spot.left;
  const engine::Vec2 size{width, fitTipText(*text, width, spot.bottom - spot.top - 2 * kClearance)};
  const engine::Vec2 at{(spot.left + spot.right - screen.w) / 2, (screen.h - spot.top - spot.bottom) / 2};
  if (box->size() == size && box->anchoredPosition() == at) return;
  box->setSize(size);
  box->setAnchoredPosition(at);
  engine::ui::rebuildLayoutImmediate(Tips);
}

// The largest type, up to the box's own, whose lines fit the room; answers the
// box's height (measured again only when the width, the room or the text changes).
float GameContral::fitTipText(engine::ui::Text& text, float width, float room) {
  TipFit& fit = room >= 1e9f ? tipWanted_ : tipFitted_;
  if (fit.width == width && fit.room == room && fit.text == text.text()) {
    if (text.fontSize != fit.fontSize) text.fontSize = fit.fontSize;
    return fit.height;
  }
  const float textWidth = width + engine::ui::UiRect::of(TipInfos)->sizeDelta().x;
  float height = 0, size = tipFontSize_;
  for (;; size -= 2) {
    if (text.fontSize != size) text.fontSize = size;
    height = text.preferredSize(textWidth).y + kTextPadding;
    if (height <= room || size - 2 < kSmallestFont) break;
  }
  fit = {width, room, text.text(), size, std::max(height, std::min(room, tipLeastHeight_))};
  return fit.height;
}

void GameContral::yieldToTip(engine::Node* label) {
  if (tipYielded_.get() == label) return;
  if (engine::Node* was = tipYielded_.get()) was->setActive(true);
  tipYielded_ = engine::NodeRef(label);
  if (label) label->setActive(false);
}
