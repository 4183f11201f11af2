// What a frame changes on the window against the frame before: nothing, some
// rectangles, or all of it.
#include "engine/render/ScreenDamage.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// An axis-aligned rectangle in canvas pixels; order becomes the middle value of the sort key.
struct Quad {
  float x, y, w, h;
  Texture* texture = nullptr;
  Color color = Color::white();
  int order = 0;
};

void add(DrawList& list, const Quad& q) {
  list.setKey({0, q.order, 0});
  const Vec2 c[4] = {{q.x, q.y}, {q.x + q.w, q.y}, {q.x + q.w, q.y + q.h}, {q.x, q.y + q.h}};
  list.quad(q.texture, c, {0, 0}, {1, 1}, q.color);
}

// A triangle (not a blit) over the given points.
void addTriangle(DrawList& list, Vec2 a, Vec2 b, Vec2 c) {
  const Vertex v[3] = {{a, Color::white(), {0, 0}}, {b, Color::white(), {1, 0}}, {c, Color::white(), {0, 1}}};
  const std::uint32_t idx[3] = {0, 1, 2};
  list.triangles(nullptr, v, 3, idx, 3);
}

struct Frame {
  int width = 750, height = 1334;
  // How many commands at the start of the sorted order are covered by a later one. The last table
  // case sets 1: its icon lies under the panel, so moving the icon changes nothing visible.
  std::size_t hidden = 0;
  std::function<void(DrawList&)> draw;
};

// Builds a fresh list for each call, while the ScreenDamage object remembers the frame before. The
// result therefore depends on which frames the same object was given earlier.
ScreenDamage::Result damageOf(ScreenDamage& damage, const Frame& f) {
  DrawList list;
  f.draw(list);
  auto order = list.sortedOrder();
  return damage.next(list, order, f.hidden, letterboxFor(f.width, f.height), f.width, f.height, Color::black());
}

// Tells whether the rectangle contains the whole area from (x0, y0) to (x1, y1). A larger
// rectangle passes too, so damage may be rounded outwards.
bool covers(const PixelRect& r, int x0, int y0, int x1, int y1) {
  return r.x <= x0 && r.y <= y0 && r.x + r.w >= x1 && r.y + r.h >= y1;
}

TEST(ScreenDamageTest, TellsWhatAFrameChanges) {
  Texture picture(PixelImage(4, 4));
  const Quad panel{0, 0, 750, 1334};
  const Quad icon{100, 100, 50, 50};
  const Quad label{400, 900, 120, 40, &picture};
  auto scene = [&](std::initializer_list<Quad> quads) {
    // The quads are copied into a vector because the array behind an initializer list is gone by
    // the time the returned function runs.
    return [quads = std::vector<Quad>(quads)](DrawList& l) {
      for (const auto& q : quads) add(l, q);
    };
  };
  using Kind = ScreenDamage::Kind;
  // Two cases look alike but differ in result. Swapping two quads of equal key changes the
  // submission order and gives All, while changing a sort order with the submission order kept
  // gives Some.
  struct Case {
    const char* what;
    Frame before, after;
    std::function<void()> between;  // what happens between the frames
    Kind kind;
    // Left, top, right and bottom, not a width and height as in Quad. The icon moved from x = 100
    // to 120 is 50 wide, so its old and new places together span 100 to 170.
    std::vector<std::array<int, 4>> covered;  // with Some: each must be inside a rectangle
  } cases[] = {
      {"the same frame again", {.draw = scene({panel, icon, label})}, {.draw = scene({panel, icon, label})}, {},
       Kind::None, {}},
      {"a sprite moved: its old and new places",
       {.draw = scene({panel, icon, label})},
       {.draw = scene({panel, {120, 100, 50, 50}, label})},
       {},
       Kind::Some,
       {{100, 100, 170, 150}}},
      {"a picture's pixels were replaced: where it is drawn",
       {.draw = scene({panel, icon, label})},
       {.draw = scene({panel, icon, label})},
       [&] { picture.update(PixelImage(4, 4)); },
       Kind::Some,
       {{400, 900, 520, 940}}},
      {"a sprite came", {.draw = scene({panel, label})}, {.draw = scene({panel, icon, label})}, {}, Kind::Some,
       {{100, 100, 150, 150}}},
      {"a sprite went", {.draw = scene({panel, icon, label})}, {.draw = scene({panel, label})}, {}, Kind::Some,
       {{100, 100, 150, 150}}},
      {"a colour changed", {.draw = scene({panel, icon})}, {.draw = scene({panel, {100, 100, 50, 50, nullptr, Color::black()}})},
       {}, Kind::Some, {{100, 100, 150, 150}}},
      {"far apart changes stay apart",
       {.draw = scene({panel, icon, {600, 1200, 20, 20}})},
       {.draw = scene({panel, {101, 100, 50, 50}, {600, 1201, 20, 20}})},
       {},
       Kind::Some,
       {{100, 100, 151, 150}, {600, 1200, 620, 1221}}},
      {"a triangle moved", {.draw = [](DrawList& l) { addTriangle(l, {10, 10}, {60, 10}, {10, 60}); }},
       {.draw = [](DrawList& l) { addTriangle(l, {12, 10}, {62, 10}, {12, 60}); }}, {}, Kind::Some,
       {{10, 10, 62, 60}}},
      {"two overlapping sprites changed places in the drawing order",
       {.draw = scene({{0, 0, 100, 100}, {50, 50, 100, 100, nullptr, Color::black()}})},
       {.draw = scene({{50, 50, 100, 100, nullptr, Color::black()}, {0, 0, 100, 100}})},
       {},
       Kind::All,
       {}},
      {"a sprite went under another by its sorting order: both places",
       {.draw = scene({{0, 0, 100, 100, nullptr, Color::white(), 1}, {50, 50, 100, 100, nullptr, Color::black(), 2}})},
       {.draw = scene({{0, 0, 100, 100, nullptr, Color::white(), 3}, {50, 50, 100, 100, nullptr, Color::black(), 2}})},
       {},
       Kind::Some,
       {{0, 0, 100, 100}}},
      {"most of the screen changed", {.draw = scene({panel, icon})},
       {.draw = scene({{0, 0, 750, 1000, nullptr, Color::black()}, icon})}, {}, Kind::All, {}},
      {"the window was resized", {.draw = scene({panel, icon})}, {.width = 600, .height = 1000, .draw = scene({panel, icon})},
       {}, Kind::All, {}},
      {"only what is hidden under a full-screen picture changed",
       {.hidden = 1, .draw = scene({icon, panel, label})},
       {.hidden = 1, .draw = scene({{300, 300, 50, 50}, panel, label})},
       {},
       Kind::None,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for every case, so no frame carries over from the case before.
    ScreenDamage damage;
    EXPECT_EQ(damageOf(damage, c.before).kind, Kind::All);  // the first frame is drawn whole
    // Runs once the first frame is recorded. The picture update leaves the draw commands
    // identical, so the change can be noticed only through the texture itself.
    if (c.between) c.between();
    auto result = damageOf(damage, c.after);
    ASSERT_EQ(result.kind, c.kind);
    if (c.kind != Kind::Some) continue;
    // Canvas and output pixels agree at 750 x 1334.
    EXPECT_EQ(result.rects.size(), c.covered.size());
    for (const auto& want : c.covered) {
      bool found = false;
      // The rectangles may come in any order, so one that covers the wanted area is enough.
      for (const auto& r : result.rects) found = found || covers(r, want[0], want[1], want[2], want[3]);
      EXPECT_TRUE(found) << want[0] << "," << want[1] << " - " << want[2] << "," << want[3];
    }
    // The limit is a tenth of the canvas, about 100050 pixels per rectangle. The case expecting
    // All for a mostly changed screen repaints 750 x 1000 of it, about three quarters.
    for (const auto& r : result.rects) EXPECT_LT(double(r.w) * r.h, 0.1 * 750 * 1334) << "a small change stays small";
  }
}

TEST(ScreenDamageTest, AnInvalidatedScreenIsDrawnWhole) {
  ScreenDamage damage;
  Frame f{.draw = [](DrawList& l) { add(l, {0, 0, 10, 10}); }};
  // The first call only records the frame; the next one has something to compare with.
  damageOf(damage, f);
  EXPECT_EQ(damageOf(damage, f).kind, ScreenDamage::Kind::None);
  // Invalidating lasts for one frame: the next is drawn whole and recorded again, so the one after
  // it reports None.
  damage.invalidate();
  EXPECT_EQ(damageOf(damage, f).kind, ScreenDamage::Kind::All);
  EXPECT_EQ(damageOf(damage, f).kind, ScreenDamage::Kind::None);
}

}  // namespace
}  // namespace engine
