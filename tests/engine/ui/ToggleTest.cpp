#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "support/UiFixture.h"

namespace engine::ui {
namespace {

class ToggleTest : public testsupport::UiFixture {
 protected:
  // Three toggles side by side in a group held by "Parent".
  void makeGroup(bool allowSwitchOff) {
    auto* parent = box("Parent", nullptr, {0, 0}, {600, 100}, false);
    group = parent->addComponent<ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
      auto* n = box(std::to_string(i).c_str(), parent, {-200.f + 200 * i, 0}, {150, 100});
      auto* check = box("Checkmark", n, {0, 0}, {40, 40});
      auto* t = n->addComponent<Toggle>();
      t->graphic = check;
      t->onValueChanged.addListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
      t->setGroup(group);
      toggles.push_back(t);
    }
  }
  Vec2 at(int i) { return {375.f - 200 + 200 * i, 667}; }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOnWhenSwitchOffIsNotAllowed) {
  makeGroup(false);
  Engine::frame();  // start: the group switches its first toggle on
  EXPECT_TRUE(toggles[0]->isOn());
  tap(at(2));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  tap(at(2));  // clicking the one that is on keeps it on
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(group->activeToggles().size(), 1u);
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  // The check mark shows only on the toggle that is on.
  EXPECT_EQ(toggles[2]->graphic->getComponent<Image>()->tint().a, 1.f);
  EXPECT_EQ(toggles[0]->graphic->getComponent<Image>()->tint().a, 0.f);
}

TEST_F(ToggleTest, SwitchOffAllowedAndNotSelectableToggles) {
  makeGroup(true);
  Engine::frame();
  EXPECT_FALSE(group->anyTogglesOn());
  tap(at(1));
  tap(at(1));
  EXPECT_FALSE(toggles[1]->isOn());
  toggles[0]->setInteractable(false);
  tap(at(0));
  EXPECT_FALSE(toggles[0]->isOn());
  toggles[0]->setIsOn(true);  // code may still switch it
  EXPECT_TRUE(toggles[0]->isOn());
  toggles[1]->setIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(changes.back(), "0+");  // without notify, the group is quiet too
}

TEST_F(ToggleTest, DestroyedTogglesLeaveTheGroup) {
  makeGroup(false);
  Engine::frame();
  Node::destroy(toggles[0]->node());
  Engine::frame();
  EXPECT_EQ(group->toggles().size(), 2u);
  tap(at(1));
  EXPECT_TRUE(toggles[1]->isOn());
}

}  // namespace
}  // namespace engine::ui
