/*
 * Builds widgets from JSON templates, the way screens do, and then uses them through taps and
 * screen rectangles. One test loads a whole dialog and checks that fields, references between
 * nodes and the layout work together; the other loads a node with unusable field values and
 * expects warnings and defaults while the remaining fields still load. Both instantiate under the
 * fixture's canvas and run a frame before looking at the result.
 */
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LogCapture.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

// A dialog as the screens describe theirs: a full-screen dark cover, a panel
// with a title, a close button, a toggle group and a slider.
const char* kDialog = R"({
  "name": "Reward",
  "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Image", "color": [0, 0, 0, 0.6]}],
  "children": [
    {"name": "Bg", "components": [
        {"type": "Rect", "sizeDelta": [600, 700], "anchoredPosition": [0, 50]},
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 30, "color": "#fff4e0"}],
     "children": [
       {"name": "Title", "children": [
          {"name": "TitleText", "components": [
             {"type": "Rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "sizeDelta": [0, 80], "anchoredPosition": [0, -20]},
             {"type": "Text", "text": "获得<color=#FF0000>{0}</color>元", "fontSize": 40,
              "alignment": "MiddleCenter", "color": "#333333", "raycastTarget": false}]}],
        "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
       {"name": "CloseBtn", "components": [
          {"type": "Rect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [60, 60]},
          {"type": "Image", "shape": "Circle", "color": "#999999"},
          {"type": "Button", "interactable": true}]},
       {"name": "Tiers", "components": [
          {"type": "Rect", "sizeDelta": [500, 80]},
          {"type": "ToggleGroup", "allowSwitchOff": false},
          {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter"}],
        "children": [
          {"name": "0", "components": [{"type": "Rect", "sizeDelta": [150, 80]}, {"type": "Image"},
             {"type": "Toggle", "isOn": true, "group": {"ref": "Bg/Tiers"}}]},
          {"name": "1", "components": [{"type": "Rect", "sizeDelta": [150, 80]}, {"type": "Image"},
             {"type": "Toggle", "group": {"ref": "Bg/Tiers"}}]}]},
       {"name": "TimeSlider", "components": [
          {"type": "Rect", "sizeDelta": [400, 30], "anchoredPosition": [0, -200]},
          {"type": "Slider", "wholeNumbers": true, "maxValue": 20, "value": 7.6, "interactable": false,
           "fillRect": {"ref": "Bg/TimeSlider/Fill"}}],
        "children": [{"name": "Fill", "components": [{"type": "Rect"}, {"type": "Image", "color": "#f1291d"}]}]}
     ]}
  ]
})";

class UiComponentsTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The templates name their components by strings such as "Slider", so these types have to be
    // registered before a template is built.
    registerUiComponents();
  }
};

TEST_F(UiComponentsTest, ADialogTemplateBuildsWorkingWidgets) {
  std::string error;
  auto t = Template::parse(kDialog, "Prefabs/Reward.json", &error);
  ASSERT_TRUE(t) << error;
  Node* d = t->instantiate(canvasNode);
  Engine::frame();
  // textOf gives the text as written, with its tags and the {0} placeholder, not the plain text a
  // player would read.
  EXPECT_EQ(textOf(*d->find("Bg/Title/TitleText")), "获得<color=#FF0000>{0}</color>元");
  auto bg = screenRect(*d->find("Bg"));
  EXPECT_NEAR(bg.x, 75, 0.05f);
  // Screen y grows downwards while anchoredPosition y grows upwards: from the centre at 667, half
  // the height of 700 and the offset of 50 both move the top edge up, to 267.
  EXPECT_NEAR(bg.y, 667 - 350 - 50, 0.05f);
  auto close = screenRect(*d->find("Bg/CloseBtn"));
  // The button's anchor and pivot are both the panel's top right corner, so its right edge is the
  // panel's: 75 + 600 = 675.
  EXPECT_NEAR(close.x + close.w, 675, 0.05f);
  EXPECT_NEAR(close.y, bg.y, 0.05f);
  int clicks = 0;
  d->find("Bg/CloseBtn")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
  tap(close.centre());
  EXPECT_EQ(clicks, 1);
  // The cover takes presses elsewhere, so nothing reaches what lies under it.
  EXPECT_EQ(raycastUi({10, 10}), d);

  auto* t0 = d->find("Bg/Tiers/0")->getComponent<Toggle>();
  auto* t1 = d->find("Bg/Tiers/1")->getComponent<Toggle>();
  // The "group" references are paths from the dialog's root, not from the toggle holding them. Two
  // toggles with no group would also compare equal below, so this one has to be present first.
  ASSERT_TRUE(t0->group());
  EXPECT_EQ(t0->group(), t1->group());
  EXPECT_TRUE(t0->isOn());
  // The layout group places the toggles, so the point to tap is read from the screen rectangle and
  // not written out.
  tap(screenRect(*t1->node()).centre());
  EXPECT_TRUE(t1->isOn());
  // Nothing switches t0 off directly; the shared group does so when t1 goes on.
  EXPECT_FALSE(t0->isOn());

  auto* s = d->find("Bg/TimeSlider")->getComponent<Slider>();
  // The template asks for 7.6, and wholeNumbers rounds it to 8. Loading still sets the value
  // although interactable is false, which only holds off presses.
  EXPECT_EQ(s->value(), 8);
  EXPECT_EQ(interactableOf(*s->node()), false);
  // 8 of 20 on a slider 400 wide gives a fill of 160.
  EXPECT_NEAR(screenRect(*d->find("Bg/TimeSlider/Fill")).w, 400 * 8 / 20.f, 0.05f);
}

TEST_F(UiComponentsTest, BadFieldValuesWarnAndTheRestLoads) {
  // Created before the template is parsed, so that warnings from parsing and from instantiating
  // are both caught.
  testsupport::LogCapture logs;
  const char* bad = R"({"name": "Odd", "components": [
      {"type": "Rect", "sizeDelta": "wide"},
      {"type": "Image", "color": "#fffff", "sprite": "Sprite/NoSuchThing", "type2": 1},
      {"type": "Text", "text": "<size>{0}</size>", "alignment": "Sideways"}]})";
  auto t = Template::parse(bad, "Prefabs/Odd.json");
  ASSERT_TRUE(t);
  Node* n = t->instantiate(canvasNode);
  Engine::frame();
  EXPECT_TRUE(logs.has("not a colour", log::Level::Warning));
  EXPECT_TRUE(logs.has("no sprite", log::Level::Warning));
  // "Sideways" names no alignment, so the field stays at UpperLeft.
  EXPECT_EQ(n->getComponent<Text>()->alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(textOf(*n), "<size>{0}</size>");
  // The sizeDelta "wide" is not a pair of numbers and leaves the width at 100.
  EXPECT_NEAR(UiRect::of(n)->size().x, 100, 1e-3);
}

}  // namespace
}  // namespace engine::ui
