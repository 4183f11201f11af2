#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/World.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/ScreenBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

namespace {

using Box = ScreenBox;
Box boxOf(const ScreenRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
Box boxOf(const ClipRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

std::string boxText(const Box& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", b.x0, b.y0, b.w(), b.h());
  return buf;
}

bool overlaps(const Box& a, const Box& b, float tol) {
  Box i = a.intersect(b);
  return i.w() > tol && i.h() > tol;
}

bool inside(const Node* n, const Node* root) {
  for (; n; n = n->parent())
    if (n == root) return true;
  return false;
}

// What the frame would draw, in draw order, with what each command came from.
struct Frame {
  DrawList list;
  std::vector<std::uint32_t> order;
  std::vector<int> rank;  // command index -> position in draw order
  std::map<const Component*, std::vector<std::uint32_t>> bySource;

  Frame() {
    Renderer::collect(list);
    order = list.sortedOrder();
    rank.assign(list.commands().size(), 0);
    for (size_t k = 0; k < order.size(); ++k) rank[order[k]] = int(k);
    for (std::uint32_t i = 0; i < list.commands().size(); ++i)
      if (auto* s = list.commands()[i].source) bySource[s].push_back(i);
  }

  const Node* nodeOf(std::uint32_t cmd) const {
    auto* s = list.commands()[cmd].source;
    return s ? s->node() : nullptr;
  }

  // How opaque command `cmd` draws at point p (0 when it does not reach it).
  float alphaAt(std::uint32_t cmd, Vec2 p) const {
    const auto& c = list.commands()[cmd];
    if (c.clip && !c.clip->contains(p)) return 0;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 3) {
      const Vertex& a = v[idx[i]];
      const Vertex& b = v[idx[i + 1]];
      const Vertex& d = v[idx[i + 2]];
      float den = (b.position.y - d.position.y) * (a.position.x - d.position.x) +
                  (d.position.x - b.position.x) * (a.position.y - d.position.y);
      if (std::abs(den) < 1e-6f) continue;
      float l1 = ((b.position.y - d.position.y) * (p.x - d.position.x) + (d.position.x - b.position.x) * (p.y - d.position.y)) / den;
      float l2 = ((d.position.y - a.position.y) * (p.x - d.position.x) + (a.position.x - d.position.x) * (p.y - d.position.y)) / den;
      float l3 = 1 - l1 - l2;
      if (l1 < 0 || l2 < 0 || l3 < 0) continue;
      float alpha = a.color.a * l1 + b.color.a * l2 + d.color.a * l3;
      if (c.texture) {
        const PixelImage& px = c.texture->pixels();
        if (!px.empty()) {
          float u = a.uv.x * l1 + b.uv.x * l2 + d.uv.x * l3;
          float w = a.uv.y * l1 + b.uv.y * l2 + d.uv.y * l3;
          int x = std::clamp(int(u * px.width()), 0, px.width() - 1);
          int y = std::clamp(int(w * px.height()), 0, px.height() - 1);
          alpha *= px.pixel(x, y).a;
        }
      }
      return alpha;
    }
    return 0;
  }

  // The screen box a command covers (its clip applied); for a texture whose
  // pixels are known, only where they are not transparent.
  Box inkOf(std::uint32_t cmd) const {
    const auto& c = list.commands()[cmd];
    Box b;
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) b.add(list.vertices()[list.indices()[i]].position);
    if (c.upright && c.texture) {
      const PixelImage& px = c.texture->pixels();
      if (!px.empty()) {
        int x0 = px.width(), y0 = px.height(), x1 = -1, y1 = -1;
        int ux0 = int(c.uvMin.x * px.width()), ux1 = int(std::ceil(c.uvMax.x * px.width()));
        int uy0 = int(c.uvMin.y * px.height()), uy1 = int(std::ceil(c.uvMax.y * px.height()));
        ux0 = std::clamp(ux0, 0, px.width());
        ux1 = std::clamp(ux1, 0, px.width());
        uy0 = std::clamp(uy0, 0, px.height());
        uy1 = std::clamp(uy1, 0, px.height());
        for (int y = uy0; y < uy1; ++y)
          for (int x = ux0; x < ux1; ++x)
            if (px.data()[y * px.pitch() + x * 4 + 3] > 40) {
              x0 = std::min(x0, x);
              y0 = std::min(y0, y);
              x1 = std::max(x1, x);
              y1 = std::max(y1, y);
            }
        if (x1 < 0) return {};
        float sx = c.box.w / std::max(1, ux1 - ux0), sy = c.box.h / std::max(1, uy1 - uy0);
        b = {c.box.x + (x0 - ux0) * sx, c.box.y + (y0 - uy0) * sy, c.box.x + (x1 + 1 - ux0) * sx,
             c.box.y + (y1 + 1 - uy0) * sy};
      }
    }
    if (c.clip) b = b.intersect(boxOf(*c.clip));
    return b;
  }

  // Whether a command spans most of the screen: a page, or a dialog's
  // backdrop, which puts what is drawn after it on a layer of its own.
  bool spansScreen(std::uint32_t cmd) const {
    const auto& c = list.commands()[cmd];
    Box b;
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) b.add(list.vertices()[list.indices()[i]].position);
    if (c.clip) b = b.intersect(boxOf(*c.clip));
    const Vec2 canvas = ReferenceCanvas::size();
    b = b.intersect({0, 0, canvas.x, canvas.y});
    return !b.empty() && b.w() * b.h() >= 0.8f * canvas.x * canvas.y;
  }

  // A page or backdrop drawn strictly between draw positions lo and hi that
  // covers point p: the two lie on different layers.
  bool coverBetween(int lo, int hi, Vec2 p, float coverAlpha) const {
    if (lo > hi) std::swap(lo, hi);
    for (int k = lo + 1; k < hi; ++k)
      if (spansScreen(order[k]) && alphaAt(order[k], p) >= coverAlpha) return true;
    return false;
  }
};

struct ShownText {
  const Text* text;
  const Node* node;
  Box ink;
  int first = 0, last = 0;  // draw positions
};

struct ShownButton {
  const Node* node;
  Box box;
  int last = -1;  // draw position of the last command drawn by the button or its subtree (-1: none)
};

std::string shortText(const std::string& s) {
  std::string out = s.size() > 60 ? s.substr(0, 60) + "..." : s;
  std::replace(out.begin(), out.end(), '\n', ' ');
  return "\"" + out + "\"";
}

}  // namespace

const char* layoutFaultName(LayoutFaultKind k) {
  switch (k) {
    case LayoutFaultKind::TextOverText: return "TextOverText";
    case LayoutFaultKind::TextOverButton: return "TextOverButton";
    case LayoutFaultKind::TextOutsideParent: return "TextOutsideParent";
    case LayoutFaultKind::TextOffScreen: return "TextOffScreen";
    case LayoutFaultKind::TextHidden: return "TextHidden";
    case LayoutFaultKind::ButtonCovered: return "ButtonCovered";
  }
  return "?";
}

std::string describe(const LayoutFault& f) {
  std::string s = std::string(layoutFaultName(f.kind)) + " " + f.node;
  if (!f.other.empty()) s += " x " + f.other;
  if (!f.detail.empty()) s += ": " + f.detail;
  return s;
}

std::vector<LayoutFault> checkLayout(const LayoutCheckOptions& o) {
  Frame frame;
  const Box screen{0, 0, ReferenceCanvas::size().x, ReferenceCanvas::size().y};
  std::vector<LayoutFault> faults;

  // Every text drawn now, with the box its letters take.
  std::vector<ShownText> texts;
  for (auto& [source, cmds] : frame.bySource) {
    auto* t = dynamic_cast<const Text*>(source);
    if (!t || !t->node() || t->text().empty()) continue;
    ShownText st{t, t->node(), {}, 1 << 30, -1};
    float alpha = 0;
    for (auto c : cmds) {
      st.ink.add(frame.inkOf(c));
      st.first = std::min(st.first, frame.rank[c]);
      st.last = std::max(st.last, frame.rank[c]);
      alpha = std::max(alpha, frame.list.commands()[c].color.a);
    }
    if (st.ink.empty() || alpha < 0.05f) continue;
    texts.push_back(st);
  }
  std::sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) { return a.first < b.first; });

  // Every button drawn now (a backdrop that spans the screen is a cover, not a button).
  std::vector<ShownButton> buttons;
  for (auto& root : World::roots()) {
    std::vector<Selectable*> found;
    root->getComponentsInChildren<Selectable>(found);
    for (Selectable* s : found) {
      const Node* n = s->node();
      if (!n || !s->isActiveAndEnabled()) continue;
      ShownButton b{n, boxOf(screenRect(*n)), -1};
      if (b.box.empty() || b.box.w() * b.box.h() > 0.8f * screen.w() * screen.h()) continue;
      // Where a mask clips every drawing of the button (a row of a scroll
      // view), it shows only inside what the masks let through.
      bool drawn = false, allClipped = true;
      Box shown;
      for (auto& [source, cmds] : frame.bySource)
        if (source->node() && inside(source->node(), n))
          for (auto c : cmds) {
            drawn = true;
            b.last = std::max(b.last, frame.rank[c]);
            if (const auto& clip = frame.list.commands()[c].clip) shown.add(boxOf(*clip));
            else allClipped = false;
          }
      if (drawn && allClipped) b.box = b.box.intersect(shown);
      if (drawn && !b.box.empty()) buttons.push_back(b);
    }
  }

  for (size_t i = 0; i < texts.size(); ++i) {
    const ShownText& a = texts[i];
    const std::string what = shortText(a.text->text()) + " " + boxText(a.ink);
    // Off the screen, or outside its parent.
    if (!a.ink.within(screen, o.tolerance))
      faults.push_back({LayoutFaultKind::TextOffScreen, a.node->path(), "", what});
    if (const Node* p = a.node->parent(); p && UiRect::of(p)) {
      Box pb = boxOf(screenRect(*p));
      if (!pb.empty() && !a.ink.within(pb, o.tolerance))
        faults.push_back({LayoutFaultKind::TextOutsideParent, a.node->path(), p->path(), what + " in " + boxText(pb)});
    }
    // Over another text.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const ShownText& b = texts[j];
      if (!overlaps(a.ink, b.ink, o.tolerance)) continue;
      Vec2 p = a.ink.intersect(b.ink).centre();
      if (frame.coverBetween(a.last, b.first, p, o.coverAlpha)) continue;
      faults.push_back({LayoutFaultKind::TextOverText, a.node->path(), b.node->path(),
                        what + " x " + shortText(b.text->text()) + " " + boxText(b.ink)});
    }
    // Over a button it is not part of (a text drawn after a button and lying
    // wholly on it reads as its label).
    for (const ShownButton& b : buttons) {
      if (inside(a.node, b.node) || !overlaps(a.ink, b.box, o.tolerance)) continue;
      if (a.first > b.last && a.ink.within(b.box, 0)) continue;
      Vec2 p = a.ink.intersect(b.box).centre();
      if (frame.coverBetween(a.last, b.last, p, o.coverAlpha)) continue;
      faults.push_back({LayoutFaultKind::TextOverButton, a.node->path(), b.node->path(), what + " x " + boxText(b.box)});
    }
    // Hidden under something opaque drawn after it (a page drawn over a page
    // hides it as it should).
    Vec2 c = a.ink.centre();
    if (debugui::pageAt(c)) continue;  // under a developer window, as under a page
    for (int k = a.last + 1; k < int(frame.order.size()); ++k) {
      std::uint32_t cmd = frame.order[k];
      const Node* n = frame.nodeOf(cmd);
      if (n && inside(n, a.node)) continue;
      const float alpha = frame.alphaAt(cmd, c);
      if (frame.spansScreen(cmd)) {
        if (alpha >= o.coverAlpha) break;  // under a page or a backdrop
        continue;
      }
      if (alpha >= o.opaqueAlpha) {
        faults.push_back({LayoutFaultKind::TextHidden, a.node->path(), n ? n->path() : "(unnamed drawing)", what});
        break;
      }
    }
  }

  // A button taps reach, covered at its centre by something drawn after it.
  for (const ShownButton& b : buttons) {
    Vec2 c = b.box.centre();
    if (c.x < 0 || c.y < 0 || c.x > screen.x1 || c.y > screen.y1) continue;
    Node* hit = raycastUi(c);
    if (!hit || !inside(hit, b.node)) continue;
    if (debugui::pageAt(c)) continue;  // taps there go to a developer window: not the top page
    for (int k = b.last + 1; k < int(frame.order.size()); ++k) {
      std::uint32_t cmd = frame.order[k];
      const Node* n = frame.nodeOf(cmd);
      if (n && inside(n, b.node)) continue;
      if (frame.alphaAt(cmd, c) >= o.coverAlpha) {
        faults.push_back({LayoutFaultKind::ButtonCovered, b.node->path(), n ? n->path() : "(unnamed drawing)",
                          "centre " + boxText({c.x, c.y, c.x + 1, c.y + 1})});
        break;
      }
    }
  }
  return faults;
}

}  // namespace engine::ui
