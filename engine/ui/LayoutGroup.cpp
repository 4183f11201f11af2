/*
 * Lines children up along a main axis, the other being the cross axis, so one routine serves both
 * rows and columns. Enabled groups join a live list; the late-phase hook rebuilds the active ones
 * deepest first, then steps the scroll views. Depth order matters because a parent places its
 * children by the sizes that inner groups have just taken. preferredSize and rebuild share one
 * child walk, so measuring and placing count the same children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

namespace {
// Plain pointers without ownership: a group has to leave the list before it dies, so onDisable and
// onDestroy both erase it.
std::vector<LayoutGroup*>& liveGroups() {
  static std::vector<LayoutGroup*> v;
  return v;
}
std::vector<ScrollRect*>& liveScrolls() {
  static std::vector<ScrollRect*> v;
  return v;
}

int depthOf(const Node* n) {
  int d = 0;
  for (; n; n = n->parent()) ++d;
  return d;
}

// Calls f(rect, preferred size) for each child the group lines up, in order.
template <class F>
void forEachLayoutChild(const Node* n, F&& f) {
  for (auto& ch : n->children()) {
    if (!ch->activeSelf() || ch->destroyed()) continue;
    auto* r = UiRect::of(ch.get());
    if (!r) continue;
    Vec2 pref = r->size();
    if (auto* t = ch->getComponent<Text>(); t && t->enabled()) {
      // Width as if on one line; height as wrapped at the label's width.
      pref = {t->preferredSize().x, t->preferredSize(r->size().x).y};
    }
    // A nested group's answer replaces a label's on the same node, and it asks its own children in
    // turn.
    if (auto* g = ch->getComponent<LayoutGroup>(); g && g->enabled()) pref = g->preferredSize();
    f(r, pref);
  }
}

float fraction(int part) { return part == 0 ? 0.f : part == 1 ? 0.5f : 1.f; }
}  // namespace

LayoutGroup::LayoutGroup() { detail::installUiLateStep(); }

void LayoutGroup::onEnable() {
  if (std::find(liveGroups().begin(), liveGroups().end(), this) == liveGroups().end()) liveGroups().push_back(this);
}
void LayoutGroup::onDisable() { std::erase(liveGroups(), this); }
void LayoutGroup::onDestroy() { std::erase(liveGroups(), this); }

Vec2 LayoutGroup::preferredSize() const {
  const bool h = horizontal();
  float main = 0, cross = 0;
  size_t count = 0;
  forEachLayoutChild(node(), [&](UiRect* rect, Vec2 preferred) {
    Vec2 s = rect->size();
    // An axis the group does not control counts the child's current size, because rebuild leaves
    // that size alone. Three controlled children preferring 100, with spacing 10 and padding 5 at
    // either end, come to 300 + 20 + 10 = 330.
    float mainSize = (h ? childControlWidth : childControlHeight) ? (h ? preferred.x : preferred.y) : (h ? s.x : s.y);
    float crossSize = (h ? childControlHeight : childControlWidth) ? (h ? preferred.y : preferred.x) : (h ? s.y : s.x);
    main += mainSize;
    cross = std::max(cross, crossSize);
    ++count;
  });
  if (count > 1) main += spacing * float(count - 1);
  float padMain = h ? padding.left + padding.right : padding.top + padding.bottom;
  float padCross = h ? padding.top + padding.bottom : padding.left + padding.right;
  return h ? Vec2{main + padMain, cross + padCross} : Vec2{cross + padCross, main + padMain};
}

void LayoutGroup::rebuild() {
  auto* self = UiRect::of(node());
  if (!self) return;
  const bool h = horizontal();
  // Fitting comes before localRect is read below, so the children are placed in the new size.
  if (fitWidth || fitHeight) {
    Vec2 pref = preferredSize(), cur = self->size();
    self->setSize({fitWidth ? pref.x : cur.x, fitHeight ? pref.y : cur.y});
  }
  auto& kids = slots_;
  kids.clear();
  // Preferred sizes are taken before any child is resized: a label's height is the one for the
  // width it has on entry.
  forEachLayoutChild(node(), [&](UiRect* rect, Vec2 preferred) { kids.push_back({rect, preferred, {}}); });
  if (kids.empty()) return;
  Rect box = self->localRect();
  const bool controlMain = h ? childControlWidth : childControlHeight;
  const bool controlCross = h ? childControlHeight : childControlWidth;
  const bool expandMain = h ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = h ? childForceExpandHeight : childForceExpandWidth;
  float innerMain = (h ? box.w - padding.left - padding.right : box.h - padding.top - padding.bottom);
  float innerCross = (h ? box.h - padding.top - padding.bottom : box.w - padding.left - padding.right);

  float total = 0;
  for (auto& c : kids) {
    Vec2 s = c.rect->size();
    float m = controlMain ? (h ? c.preferred.x : c.preferred.y) : (h ? s.x : s.y);
    float x = controlCross ? (expandCross ? innerCross : std::min(h ? c.preferred.y : c.preferred.x, innerCross))
                           : (h ? s.y : s.x);
    c.size = {m, x};  // (main, cross)
    total += m;
  }
  total += spacing * float(kids.size() - 1);
  // Negative when the children overflow. With 400 inside, three children of 100 and spacing 20,
  // total is 340 and 60 is left, so expanding gives each child 20: added to its size if the group
  // controls it, otherwise to the slot around it.
  float extra = innerMain - total;
  float slotExtra = 0;
  if (expandMain && extra > 0) {
    float each = extra / float(kids.size());
    if (controlMain)
      for (auto& c : kids) c.size.x += each;
    else
      slotExtra = each;
    extra = 0;
  }
  const int mainPart = h ? horizontalPart(childAlignment) : verticalPart(childAlignment);
  const int crossPart = h ? verticalPart(childAlignment) : horizontalPart(childAlignment);
  // Overflowing children start at the padding edge whatever the alignment and run out at the far
  // end.
  float cursor = std::max(0.f, extra) * fraction(mainPart);
  for (size_t i = 0; i < kids.size(); ++i) {
    UiRect* r = kids[i].rect;
    Vec2 s = kids[i].size;
    Vec2 want = h ? Vec2{s.x, s.y} : Vec2{s.y, s.x};
    if (controlMain || controlCross) {
      Vec2 cur = r->size();
      r->setSize({(h ? controlMain : controlCross) ? want.x : cur.x, (h ? controlCross : controlMain) ? want.y : cur.y});
    }
    // A child that keeps its size is aligned within its widened slot: with 20 spare, a centred one
    // starts 10 in.
    float mainStart = cursor + slotExtra * fraction(mainPart);
    float crossStart = (innerCross - s.y) * fraction(crossPart);
    // y grows upwards, so tops are measured down from box.y + box.h. The position set is the
    // pivot's: a left edge at 10, width 100 and pivot 0.5 give x = 60.
    Vec2 pv = r->pivot();
    Vec2 pos;
    if (h) {
      float left = box.x + padding.left + mainStart;
      float top = box.y + box.h - padding.top - crossStart;
      pos = {left + pv.x * s.x, top - (1 - pv.y) * s.y};
    } else {
      float top = box.y + box.h - padding.top - mainStart;
      float left = box.x + padding.left + crossStart;
      pos = {left + pv.x * s.y, top - (1 - pv.y) * s.x};
    }
    r->setLocalPositionXY(pos);
    cursor += s.x + slotExtra + spacing;
  }
}

void rebuildLayoutImmediate(Node* root) {
  if (!root) return;
  std::vector<std::pair<int, LayoutGroup*>> found;
  std::vector<LayoutGroup*> groups;
  root->getComponentsInChildren<LayoutGroup>(groups, true);
  for (auto* g : groups)
    if (g->enabled() && g->node()->activeInHierarchy()) found.push_back({depthOf(g->node()), g});
  std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [d, g] : found) g->rebuild();
}

namespace detail {
void registerLateScroll(ScrollRect* s, bool add) {
  auto& v = liveScrolls();
  // Erasing first keeps a scroll view from being listed, and stepped, twice.
  std::erase(v, s);
  if (add) v.push_back(s);
}

void installUiLateStep() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::addHook(Phase::Late, [] {
    // Innermost first; groups at one depth in the order they came alive. The
    // lists are kept from frame to frame only for their memory.
    struct Entry {
      int depth;
      size_t order;
      LayoutGroup* group;
    };
    static std::vector<Entry> groups;
    groups.clear();
    for (auto* g : liveGroups())
      if (g->isActiveAndEnabled()) groups.push_back({depthOf(g->node()), groups.size(), g});
    std::sort(groups.begin(), groups.end(),
              [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
    // Layouts run before scroll views so that clamping sees this frame's content sizes.
    for (auto& e : groups) e.group->rebuild();
    static std::vector<ScrollRect*> scrolls;
    // A step can invoke onValueChanged, and a listener that enables or disables a scroll view
    // changes the live list; looping over a copy keeps the iterators valid.
    scrolls.assign(liveScrolls().begin(), liveScrolls().end());
    for (auto* s : scrolls)
      if (s->isActiveAndEnabled()) s->lateStep();
  });
}
}  // namespace detail

}  // namespace engine::ui
