// UI costs per frame: labels that do not change (no text work beyond the
// cache check), a dialog-sized template instantiated, and a whole UI frame of
// the gallery drawn at 750 x 1334 by the software renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/res/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gallery.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

// The counter rerasterised is the labels' total rasterCount() after the timed loop minus the total
// before it. It stays 0 as long as no timed draw rasterises a label again; any other value means
// that the time includes text work.
void BM_HundredStaticLabels(benchmark::State& state) {
  Engine::reset();
  Node* root = Node::create("Canvas");
  root->addComponent<ui::Canvas>();
  std::vector<ui::Text*> labels;
  for (int i = 0; i < 100; ++i) {
    Node* n = ui::makeUiNode("Label" + std::to_string(i), root, {300, 40});
    auto* t = n->addComponent<ui::Text>();
    // No two labels share a text: label 3 reads 第3关 21元, with the 21 coloured, and label 4 has 28
    // there.
    t->setText("第" + std::to_string(i) + "关 <color=#f1291d>" + std::to_string(i * 7) + "</color>元");
    t->fontSize = 28;
    labels.push_back(t);
  }
  DrawList list;
  ui::drawUi(list);  // the one rasterisation of each label
  // Counted after the untimed first draw, so that the first rasterisations stay out of both the
  // time and the difference.
  unsigned before = 0;
  for (auto* t : labels) before += t->rasterCount();
  for (auto _ : state) {
    list.clear();
    ui::drawUi(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  unsigned after = 0;
  for (auto* t : labels) after += t->rasterCount();
  // Read before the reset below, because the pointers in labels lead into the scene.
  state.counters["rerasterised"] = double(after - before);
  Engine::reset();
}
BENCHMARK(BM_HundredStaticLabels)->Unit(benchmark::kMicrosecond);

// Label rasterisation itself, for comparison: one label changing every frame.
void BM_OneChangingLabel(benchmark::State& state) {
  Engine::reset();
  Node* root = Node::create("Canvas");
  root->addComponent<ui::Canvas>();
  auto* t = ui::makeUiNode("Label", root, {400, 60})->addComponent<ui::Text>();
  DrawList list;
  int i = 0;
  for (auto _ : state) {
    // The number grows on each pass, so the new text differs from the last one and cannot pass as
    // unchanged. The time covers building the string, setText() and the draw, not the
    // rasterisation alone.
    t->setText("倒计时 <color=#ec1f34>" + std::to_string(i++) + "</color>");
    list.clear();
    ui::drawUi(list);
  }
  Engine::reset();
}
BENCHMARK(BM_OneChangingLabel)->Unit(benchmark::kMicrosecond);

// Builds the template text in two steps: six tier rows first, then the dialog around them. Each
// row has 3 nodes (the row, Label, NotSelete) and there are 8 others, so the text describes 6 x 3
// + 8 = 26 nodes. The toggles refer to their group by the path Bg/Tiers, so renaming either of
// those nodes means changing the reference too.
std::string dialogJson() {
  std::string rows;
  for (int i = 0; i < 6; ++i) {
    // The comma goes before each row except the first, since JSON allows none after the last
    // element.
    if (i) rows += ",";
    rows += R"({"name": ")" + std::to_string(i) +
            R"(", "components": [{"type": "Rect", "sizeDelta": [150, 80]}, {"type": "Image", "shape": "RoundedRect"},
              {"type": "Toggle", "group": {"ref": "Bg/Tiers"}}],
              "children": [{"name": "Label", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [0, 0]}, {"type": "Text", "text": "100元", "alignment": "MiddleCenter"}]},
                {"name": "NotSelete", "active": false, "components": [{"type": "Rect"}, {"type": "Image"}]}]})";
  }
  // A raw string ends at the first closing parenthesis followed by a quote, so that pair cannot be
  // used inside the template text.
  return R"({"name": "Reward", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.6]}],
    "children": [{"name": "Bg", "components": [{"type": "Rect", "sizeDelta": [600, 800]},
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 30}],
      "children": [
        {"name": "Title", "components": [{"type": "Rect", "sizeDelta": [500, 80], "anchoredPosition": [0, 330]},
          {"type": "Text", "text": "恭喜您", "fontSize": 44, "alignment": "MiddleCenter"}]},
        {"name": "Num", "components": [{"type": "Rect", "sizeDelta": [500, 120], "anchoredPosition": [0, 200]},
          {"type": "Text", "text": "+<color=#fffff><size=84>{0}</size></color>元", "alignment": "MiddleCenter"}]},
        {"name": "Tiers", "components": [{"type": "Rect", "sizeDelta": [560, 200]}, {"type": "ToggleGroup"},
          {"type": "HorizontalLayoutGroup", "spacing": 8}], "children": [)" +
         rows + R"(]},
        {"name": "ReceiveBtn", "components": [{"type": "Rect", "sizeDelta": [300, 90], "anchoredPosition": [0, -250]},
          {"type": "Image", "shape": "RoundedRect"}, {"type": "Button"}],
          "children": [{"name": "Text", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Text", "text": "领取", "alignment": "MiddleCenter"}]}]},
        {"name": "CloseBtn", "components": [{"type": "Rect", "sizeDelta": [60, 60], "anchorMin": [1, 1],
          "anchorMax": [1, 1]}, {"type": "Image", "shape": "Circle"}, {"type": "Button"}]}
      ]}]})";
}

void BM_InstantiateDialogTemplate(benchmark::State& state) {
  Engine::reset();
  // Registered before the parse, because the template names its components by type.
  ui::registerUiComponents();
  // Parsed once, ahead of the loop, so the time is that of instantiate() and not of reading JSON.
  auto t = Template::parse(dialogJson(), "Prefabs/Reward.json");
  if (!t) {
    state.SkipWithError("template did not parse");
    return;
  }
  Node* root = Node::create("Canvas");
  root->addComponent<ui::Canvas>();
  for (auto _ : state) {
    Node* d = t->instantiate(root);
    benchmark::DoNotOptimize(d);
    // Removing the dialog and running a frame are left out of the time. They are done on each pass
    // so that dialogs do not pile up under the canvas.
    state.PauseTiming();
    Node::destroy(d);
    Engine::frame();
    state.ResumeTiming();
  }
  state.counters["nodes"] = double(t->nodeCount());
  Engine::reset();
}
BENCHMARK(BM_InstantiateDialogTemplate)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameSoftwareRenderer(benchmark::State& state) {
  Engine::reset();
  Engine::setSimulated(true);
  if (!Renderer::open({.headless = true})) {
    state.SkipWithError("no software renderer");
    return;
  }
  ui::buildGallery();
  // One frame is run and drawn before the loop, which keeps the work of a first frame out of the
  // measured ones.
  Engine::frame();
  Renderer::drawFrame();
  for (auto _ : state) {
    Engine::frame();
    Renderer::drawFrame();
  }
  Engine::reset();
  Renderer::close();
}
BENCHMARK(BM_GalleryFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The same scene without drawing: layout, events, tweens and the UI walk.
void BM_GalleryFrameWithoutDrawing(benchmark::State& state) {
  // No renderer is opened here: the draw commands are collected and then left undrawn. Set beside
  // the benchmark above, the difference shows what drawing costs.
  Engine::reset();
  Engine::setSimulated(true);
  ui::buildGallery();
  DrawList list;
  for (auto _ : state) {
    Engine::frame();
    Renderer::collect(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  // The size of the list after the last pass, to show how large a scene the time stands for.
  state.counters["commands"] = double(list.commands().size());
  Engine::reset();
}
BENCHMARK(BM_GalleryFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
