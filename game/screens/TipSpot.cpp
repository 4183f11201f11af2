#include "game/screens/TipSpot.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/cash/TurnTablePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/tasks/TaskPanel.h"

namespace {

constexpr float kMargin = 16;  // between the tip and what it keeps clear of

using engine::Node;
using engine::ui::ScreenRect;

bool shown(const Node* n) { return n && n->activeInHierarchy(); }
bool shown(const engine::Component* c) { return c && shown(c->node()); }

// The top and bottom of every shown text and button under roots that reaches
// into the columns [left, right]; backdrops that span the screen are no
// obstacle (what lies over them is a layer of its own).
std::vector<std::pair<float, float>> obstacles(const std::vector<const Node*>& roots, float left, float right,
                                               float screenArea) {
  std::vector<std::pair<float, float>> out;
  auto add = [&](const Node* n) {
    const ScreenRect r = engine::ui::screenRect(*n);
    if (r.w <= 0 || r.h <= 0 || r.w * r.h > 0.8f * screenArea) return;
    if (r.x + r.w <= left || r.x >= right) return;
    out.emplace_back(r.y, r.y + r.h);
  };
  for (const Node* root : roots) {
    if (!shown(root)) continue;
    std::vector<engine::ui::Text*> texts;
    root->getComponentsInChildren(texts);
    for (auto* t : texts)
      if (t->isActiveAndEnabled() && !t->text().empty()) add(t->node());
    std::vector<engine::ui::Selectable*> buttons;
    root->getComponentsInChildren(buttons);
    for (auto* b : buttons)
      if (b->isActiveAndEnabled()) add(b->node());
  }
  return out;
}

// The first stretch of [top, bottom] from the top that none of the obstacles
// reaches into and that is at least needed tall, else the tallest there is.
std::pair<float, float> freeStretch(std::vector<std::pair<float, float>> taken, float top, float bottom, float needed) {
  std::sort(taken.begin(), taken.end());
  taken.emplace_back(bottom, bottom);
  std::pair<float, float> best{top, top};
  float from = top;
  for (const auto& [y0, y1] : taken) {
    const float to = std::min(y0, bottom);
    if (to - from >= needed) return {from, to};
    if (to - from > best.second - best.first) best = {from, to};
    from = std::max(from, y1);
    if (from >= bottom) break;
  }
  return best;
}

// The drawing order of a panel's own canvas, to tell which of two shown pages lies on top.
std::pair<int, int> sortKey(const engine::Component* panel) {
  auto* c = panel ? panel->node()->getComponent<engine::ui::Canvas>() : nullptr;
  return c ? std::pair{c->sortingLayer, c->sortingOrder} : std::pair{0, 0};
}

// The shown dialog drawn last (the pop-up layer's later children lie on top).
const Node* topDialog() {
  PopUpPanel* pop = PopUpPanel::Registered();
  if (!pop) return nullptr;
  const Node* top = nullptr;
  for (const auto& d : pop->node()->children())
    if (d->activeSelf() && d->name() != "Idle") top = d.get();
  return top;
}

// A page's title strip: the tip stands in it, between what sits at its ends.
TipSpot titleStrip(const Node* strip, Node* title, const Node* keepClear, float tipWidth, float screenWidth) {
  const ScreenRect r = engine::ui::screenRect(*strip);
  float side = kMargin;
  if (shown(keepClear)) {
    const ScreenRect k = engine::ui::screenRect(*keepClear);
    side = std::max(side, k.x < screenWidth / 2 ? k.x + k.w + kMargin : screenWidth - k.x + kMargin);
  }
  const float half = std::min(tipWidth / 2, screenWidth / 2 - side);
  return {r.y, r.y + r.h, screenWidth / 2 - half, screenWidth / 2 + half, title};
}

}  // namespace

std::optional<TipSpot> FindTipSpot(float tipWidth, float tipHeight, const Node* tipCanvas) {
  const ScreenRect screen = tipCanvas ? engine::ui::screenRect(*tipCanvas) : ScreenRect{0, 0, 750, 1334};
  const float left = std::max(0.f, (screen.w - tipWidth) / 2), right = std::min(screen.w, left + tipWidth);
  auto freeOf = [&](const std::vector<const Node*>& roots, float top, float bottom) {
    auto [y0, y1] = freeStretch(obstacles(roots, left, right, screen.w * screen.h), top, bottom, tipHeight);
    return TipSpot{y0, y1, left, right, nullptr};
  };

  if (const Node* dialog = topDialog()) return freeOf({dialog}, 0, screen.h);
  UiManager* ui = UiManager::Registered();
  if (!ui) return std::nullopt;
  if (shown(ui->turnTablePanel)) return freeOf({ui->turnTablePanel->node()}, 0, screen.h);
  const bool pageOverPacket = shown(ui->myInfoPanel) && sortKey(ui->myInfoPanel) > sortKey(ui->hbPanel);
  if (shown(ui->hbPanel) && !pageOverPacket) {
    // The withdraw button and its hints stay above the packet.
    const Node* topBar = ui->topUi ? ui->topUi->node() : nullptr;
    return freeOf({ui->hbPanel->node(), topBar}, 0, screen.h);
  }
  if (shown(ui->myInfoPanel) && ui->myInfoPanel->FitTitle) {
    MyInfoPanel* page = ui->myInfoPanel;
    return titleStrip(page->FitTitle, page->FitTitle->find("Title"),
                      page->CloseBtn ? page->CloseBtn->node() : nullptr, tipWidth, screen.w);
  }
  if (shown(ui->taskPanel)) {
    // The header's art, from below the top bar's buttons and hints down to the first card.
    const Node* firstCard = ui->taskPanel->node()->find("ConditionTx");
    if (shown(firstCard)) return freeOf({ui->topUi ? ui->topUi->node() : nullptr}, 0, engine::ui::screenRect(*firstCard).y);
  }
  // The game page: everything of the screen's canvas and its overlay counts.
  std::vector<const Node*> roots;
  for (const char* name : {"Canvas", "Overlay"})
    if (const Node* n = engine::World::find(name)) roots.push_back(n);
  return freeOf(roots, 0, screen.h);
}
