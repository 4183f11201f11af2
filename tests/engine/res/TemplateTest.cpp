/*
 * Parses short JSON trees into templates, instantiates them and checks the nodes, components,
 * references and messages that result. Two small component types are registered, one of them with
 * a reader that copies JSON fields into its members; that one also notes its state in awake, which
 * lets the tests prove that fields and references are filled first. A bad field or node is logged
 * and the rest still loads, while text that is no tree makes parse answer nothing and fill the
 * error string. The engine is shared state, so each test resets it.
 */
#include "engine/res/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/res/ComponentRegistry.h"
#include "support/LogCapture.h"

using namespace engine;
using testsupport::LogCapture;
using Level = engine::log::Level;

namespace {

// Records what it saw when it was awoken: fields and references must be in
// place by then.
struct Label : Component {
  std::string text;
  float size = 10;
  bool bold = false;
  NodeRef target;
  std::vector<Node*> items;
  // Stays empty until awake runs, since awake writes at least the separators.
  std::string seenAtAwake;
  // The order is text, size cut to an int, target name or a dash, and item count: an otherwise
  // untouched Label with text x gives x|10|-|0.
  void awake() override {
    seenAtAwake = text + "|" + std::to_string(int(size)) + "|" + (target ? target->name() : "-") + "|" +
                  std::to_string(items.size());
  }
};

struct Marker : Component {};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    // The reader names each field the type knows; a name left out, such as colour, is reported as
    // unknown.
    ComponentRegistry::add<Label>("Label", [](Label& l, ComponentFields& f) {
      f.read("text", l.text);
      f.read("size", l.size);
      f.read("bold", l.bold);
      f.read("target", l.target);
      // The list arrives through a callback. Its capture refers to the component itself and not to
      // the reader's parameter, so it would still hold after the reader has returned.
      f.refList("items", [&l](std::vector<Node*> nodes) { l.items = std::move(nodes); });
    });
    ComponentRegistry::add<Marker>("Marker");
  }
  void TearDown() override { Engine::reset(); }

  std::shared_ptr<Template> parse(const std::string& text, std::string* error = nullptr) {
    // No such file exists; the name only labels messages.
    return Template::parse(text, "Prefabs/Test.json", error);
  }
};

// Five nodes in file order: Exit, Bg, Title, TitleText, Close. TitleText refers to Bg/Close, which
// comes later in the text, so that reference can be settled only once the later node exists.
const char* kDialog = R"({
  "name": "Exit", "tag": "dialog",
  "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
  "components": [{"type": "Marker"}],
  "children": [
    {"name": "Bg", "children": [
      {"name": "Title", "children": [
        {"name": "TitleText", "components": [
          {"type": "Label", "text": "退出游戏", "size": 36, "target": {"ref": "Bg/Close"},
           "items": [{"ref": "Bg"}, {"ref": "Bg/Title"}]}]}]},
      {"name": "Close", "active": false, "position": [5, 6]}]}]
})";

TEST_F(TemplateTest, InstanceIsAFreshTreeWithTheFilesNamesFlagsAndTransforms) {
  auto t = parse(kDialog);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "Exit");
  EXPECT_EQ(t->nodeCount(), 5u);

  Node* a = t->instantiate();
  Node* b = t->instantiate();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->tag(), "dialog");
  EXPECT_EQ(a->localPosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(a->localRotation.z, 90);
  EXPECT_EQ(a->localScale, (Vec3{2, 2, 1}));
  ASSERT_TRUE(a->find("Bg/Title/TitleText"));
  Node* close = a->find("Bg/Close");
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->activeSelf());
  EXPECT_EQ(close->localPosition, (Vec3{5, 6, 0}));  // a missing z is 0
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(a->getComponent<Marker>());

  // The copies do not share anything.
  a->find("Bg/Title/TitleText")->getComponent<Label>()->text = "changed";
  EXPECT_EQ(b->find("Bg/Title/TitleText")->getComponent<Label>()->text, "退出游戏");
}

TEST_F(TemplateTest, FieldsAndReferencesAreInPlaceBeforeAwake) {
  auto t = parse(kDialog);
  Node* root = t->instantiate();
  auto* label = root->find("Bg/Title/TitleText")->getComponent<Label>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->seenAtAwake, "退出游戏|36|Close|2");
  EXPECT_EQ(label->target.get(), root->find("Bg/Close"));
  ASSERT_EQ(label->items.size(), 2u);
  EXPECT_EQ(label->items[0], root->find("Bg"));
  EXPECT_EQ(label->items[1], root->find("Bg/Title"));
}

TEST_F(TemplateTest, UnderAParentThePositionIsLocal) {
  Node* layer = Node::create("Layer");
  layer->localPosition = {100, 0, 0};
  Node* n = parse(R"({"name": "Exit", "position": [1, 0, 0]})")->instantiate(layer);
  EXPECT_EQ(n->parent(), layer);
  EXPECT_EQ(n->localPosition, (Vec3{1, 0, 0}));
  EXPECT_FLOAT_EQ(n->position().x, 101);
}

TEST_F(TemplateTest, AnInactiveRootIsNotAwoken) {
  Node* n = parse(R"({"name": "Hidden", "active": false, "components": [{"type": "Label", "text": "x"}]})")
                ->instantiate();
  EXPECT_FALSE(n->activeSelf());
  auto* label = n->getComponent<Label>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "x");
  EXPECT_EQ(label->seenAtAwake, "");
  // Activation is what triggers the awake held back so far, after the fields were already filled.
  n->setActive(true);
  EXPECT_EQ(label->seenAtAwake, "x|10|-|0");
}

TEST_F(TemplateTest, ReferencePathsMayNameTheRootAndTheRootItself) {
  Node* n = parse(R"({"name": "Root", "components": [{"type": "Label", "target": {"ref": "Root/A"}}],
                      "children": [{"name": "A", "components": [{"type": "Label", "target": {"ref": ""}}]}]})")
                ->instantiate();
  // The path may start with the root's own name; kDialog leaves it out and writes Bg/Close.
  EXPECT_EQ(n->getComponent<Label>()->target.get(), n->find("A"));
  EXPECT_EQ(n->find("A")->getComponent<Label>()->target.get(), n);
}

TEST_F(TemplateTest, AReferenceToNoNodeWarnsAndLeavesItEmpty) {
  LogCapture log;
  Node* n = parse(R"({"name": "Root", "components": [{"type": "Label", "target": {"ref": "Nope/There"}}]})")
                ->instantiate();
  EXPECT_FALSE(n->getComponent<Label>()->target);
  EXPECT_TRUE(log.has("Prefabs/Test.json", Level::Warning));
  EXPECT_TRUE(log.has("no node at \"Nope/There\"", Level::Warning));
}

TEST_F(TemplateTest, UnknownTypeIsAnErrorNamingFileAndComponentAndTheRestLoads) {
  LogCapture log;
  auto t = parse(R"({"name": "Root", "components": [{"type": "NoSuchThing"}, {"type": "Label", "text": "kept"}],
                     "children": [{"name": "Child", "components": [{"type": "Marker"}]}]})");
  Node* n = t->instantiate();
  // Column 33 is the opening brace of the first component: the list bracket stands at 32.
  EXPECT_TRUE(log.has("Prefabs/Test.json:1:33 at /components/0 (node \"Root\", component \"NoSuchThing\")", Level::Error));
  EXPECT_TRUE(log.has("unknown component type \"NoSuchThing\"", Level::Error));
  EXPECT_EQ(n->getComponent<Label>()->text, "kept");
  ASSERT_TRUE(n->find("Child"));
  EXPECT_TRUE(n->find("Child")->getComponent<Marker>());

  // Pooled dialogs are instantiated again and again: reported once.
  t->instantiate();
  EXPECT_EQ(log.count("NoSuchThing", Level::Error), 1);
}

TEST_F(TemplateTest, UnknownAndMistypedFieldsWarnAndKeepDefaults) {
  LogCapture log;
  // size gets a text instead of a number and target a bare text instead of an object with ref;
  // colour is no field of Label.
  Node* n = parse(R"({"name": "Root", "components": [{"type": "Label", "size": "big", "colour": "red",
                      "target": "Bg"}]})")
                ->instantiate();
  auto* l = n->getComponent<Label>();
  EXPECT_EQ(l->size, 10);
  EXPECT_FALSE(l->target);
  EXPECT_TRUE(log.has("unknown field \"colour\"", Level::Warning));
  EXPECT_TRUE(log.has("field \"size\" should be a number", Level::Warning));
  EXPECT_TRUE(log.has("field \"target\" should be a node reference", Level::Warning));
  // A mistyped field is still a known one, so it must not be reported as unknown as well.
  EXPECT_FALSE(log.has("unknown field \"size\""));
}

TEST_F(TemplateTest, StructuralFaultsWarnWithTheirPlaceAndTheTreeLoads) {
  LogCapture log;
  auto t = parse(R"({"name": "Root", "position": "here",
                     "children": [{"name": "A", "scale": [1, "x", 1]}, 7, {"name": "B"}]})");
  ASSERT_TRUE(t);
  Node* n = t->instantiate();
  EXPECT_EQ(n->localPosition, (Vec3{0, 0, 0}));
  ASSERT_TRUE(n->find("A"));
  EXPECT_EQ(n->find("A")->localScale, (Vec3{1, 1, 1}));
  EXPECT_TRUE(n->find("B"));
  EXPECT_TRUE(log.has("Prefabs/Test.json:1:30 at /position", Level::Warning));
  // The place is the scale list as a whole, column 58, not the x inside it.
  EXPECT_TRUE(log.has("Prefabs/Test.json:2:58 at /children/0/scale", Level::Warning));
  // The 7 keeps its index 1 among the children even though no node comes of it; B is still loaded.
  EXPECT_TRUE(log.has("Prefabs/Test.json:2:72 at /children/1", Level::Warning));
}

TEST_F(TemplateTest, MalformedFilesFailWithFileLineAndColumn) {
  struct Case {
    const char* text;
    const char* position;
  };
  const Case cases[] = {
      {"{\"name\": \"A\",\n  \"children\": [ }", "Prefabs/Test.json:2:17: parse error: syntax error"},
      {"{\"name\": \"A\",}", "Prefabs/Test.json:1:14:"},
      {"{\n\n  \"name\": \"unterminated\n}", "Prefabs/Test.json:3:"},
      {"", "Prefabs/Test.json:1:"},
      {"42", "Prefabs/Test.json:1:1: not a node tree"},
      {"[]", "Prefabs/Test.json:1:1: not a node tree"},
  };
  // Faults the parser names no place for: the place is found in the text
  // (brackets and numbers inside texts and comments do not count).
  const std::string deep = "{\"name\": \"A [[1e999\", // [[[ 1e999\n  \"scale\": [1, 1,\n" +
                           std::string(300, '[') + std::string(300, ']') + "]}";
  const std::string overflow = "{\"name\": \"A\", /* 1e999 */\n\n  \"position\": [0, -1e400, 0]}";
  std::string error;
  EXPECT_FALSE(parse(deep, &error));
  // rfind with start 0 can match only at the front, so this asks whether the error begins with the
  // text.
  EXPECT_EQ(error.rfind("Prefabs/Test.json:3:255: nested deeper than 256 levels", 0), 0u) << "got: " << error;
  EXPECT_FALSE(parse(overflow, &error));
  EXPECT_EQ(error.rfind("Prefabs/Test.json:3:19: number overflow", 0), 0u) << "got: " << error;
  for (auto& c : cases) {
    EXPECT_FALSE(parse(c.text, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.position, 0), 0u) << "got: " << error;
  }
}

TEST_F(TemplateTest, AuthoredCommentsAreAllowed) {
  auto t = parse("{\n  \"name\": \"Exit\", // the dialog\n  /* its children */ \"children\": [{\"name\": \"Bg\"}]\n}");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->instantiate()->find("Bg"));
}

TEST_F(TemplateTest, AListOfRootsIsAScene) {
  auto t = parse(R"([{"name": "Canvas", "children": [{"name": "Panel"}]},
                     {"name": "Manager", "components": [{"type": "Label", "target": {"ref": "Canvas/Panel"}}]}])");
  ASSERT_TRUE(t);
  auto roots = t->instantiateAll();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(World::find("Canvas/Panel"), roots[0]->find("Panel"));
  // A reference in one root reaches a node of another by starting with that root's name, so it can
  // be settled only after Canvas has been built.
  EXPECT_EQ(roots[1]->getComponent<Label>()->target.get(), roots[0]->find("Panel"));
}

TEST(ComponentRegistryTest, NamesOfComponentsAreTheirRegisteredNames) {
  Engine::reset();
  ComponentRegistry::add<Marker>("Marker");
  Node* n = Node::create("N");
  auto* m = n->addComponent<Marker>();
  auto* l = n->addComponent<Label>();
  EXPECT_EQ(ComponentRegistry::nameOf(*m), "Marker");
  EXPECT_EQ(ComponentRegistry::nameOf(*l), "Label");  // unregistered: its class name
  EXPECT_TRUE(ComponentRegistry::has("Marker"));
  ComponentRegistry::remove("Marker");
  EXPECT_FALSE(ComponentRegistry::has("Marker"));
  Engine::reset();
}

}  // namespace
