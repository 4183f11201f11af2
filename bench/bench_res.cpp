// Templates and tweens: reading a dialog-sized template, making instances of
// it (goal: under 1 ms each), and a frame of many running tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Template.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Stand-ins with the field kinds dialogs use: texts, numbers, flags and
// references to other nodes of the dialog.
struct Label : Component {
  std::string text;
  float size = 20;
  Vec2 box;
};
struct Clickable : Component {
  bool interactable = true;
  NodeRef target;
};

void registerTypes() {
  ComponentRegistry::add<Label>("Label", [](Label& l, ComponentFields& f) {
    f.read("text", l.text);
    f.read("size", l.size);
    f.read("box", l.box);
  });
  ComponentRegistry::add<Clickable>("Clickable", [](Clickable& c, ComponentFields& f) {
    f.read("interactable", c.interactable);
    f.read("target", c.target);
  });
}

// About 60 nodes: a title, an amount, twelve rows of two labels and a button,
// and the dialog's buttons.
std::string dialogJson() {
  std::string rows;
  for (int i = 0; i < 12; ++i) {
    if (i) rows += ",";
    std::string n = std::to_string(i);
    rows += R"({"name": ")" + n + R"(", "position": [0, )" + std::to_string(-60 * i) + R"(, 0],
      "children": [
        {"name": "Name", "components": [{"type": "Label", "text": "任务)" + n + R"(", "size": 26, "box": [300, 50]}]},
        {"name": "Amount", "components": [{"type": "Label", "text": "+<color=#f1291d>0.3</color>元", "box": [120, 50]}]},
        {"name": "Btn", "components": [{"type": "Clickable", "target": {"ref": "Bg/List/)" + n + R"(/Amount"}}],
         "children": [{"name": "Lock", "active": false}]}]})";
  }
  return R"({"name": "TaskPanel", "components": [{"type": "Label", "text": ""}], "children": [
    {"name": "Bg", "scale": [1, 1, 1], "children": [
      {"name": "Title", "components": [{"type": "Label", "text": "每日任务", "size": 44, "box": [500, 80]}]},
      {"name": "Num", "components": [{"type": "Label", "text": "+<size=84>1.88</size>元"}]},
      {"name": "List", "children": [)" +
         rows + R"(]},
      {"name": "CloseBtn", "components": [{"type": "Clickable", "target": {"ref": "Bg"}}]},
      {"name": "ReceiveBtn", "components": [{"type": "Clickable", "interactable": false, "target": {"ref": "Bg/Num"}}]}
    ]}]})";
}

void BM_ParseDialogTemplate(benchmark::State& state) {
  std::string text = dialogJson();
  for (auto _ : state) benchmark::DoNotOptimize(Template::parse(text, "Prefabs/TaskPanel.json"));
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDialogTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDialogSizedTemplate(benchmark::State& state) {
  Engine::reset();
  registerTypes();
  auto t = Template::parse(dialogJson(), "Prefabs/TaskPanel.json");
  if (!t) {
    state.SkipWithError("template did not parse");
    return;
  }
  Node* layer = Node::create("PopUpLayer");
  for (auto _ : state) {
    Node* d = t->instantiate(layer);
    benchmark::DoNotOptimize(d);
    state.PauseTiming();
    Node::destroy(d);
    Engine::frame();
    state.ResumeTiming();
  }
  state.counters["nodes"] = double(t->nodeCount());
  Engine::reset();
}
BENCHMARK(BM_InstantiateDialogSizedTemplate)->Unit(benchmark::kMicrosecond);

// The flight effect and the bar layout run tens of tweens at once.
void BM_FrameOfRunningTweens(benchmark::State& state) {
  Engine::reset();
  Engine::setSimulated(true);
  const int n = int(state.range(0));
  std::vector<Node*> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back(Node::create("Packet" + std::to_string(i)));
  for (auto* node : nodes) Tween::move(node, {10, 10, 0}, 1e6f).setLoops(-1);
  for (auto _ : state) Engine::frame();
  Tweens::killAll();
  Engine::reset();
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
