/*
 * Feeds pointer input to a canvas of boxes and checks which node receives it. Tests place boxes
 * around the canvas centre, pixel (375, 667), and then tap, drag or inject single pointer events;
 * injected events take effect when Engine::frame() runs. Results are read from click counters, a
 * recording component, button tints or raycastUi(), which returns the node hit at a point. Canvas
 * y grows upwards and pointer y downwards, so a box at y -500 is pressed at 667 + 500 = 1167.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

// A game component that takes pointer events (like the piece bar does).
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> log;
  // Motion is summed instead of logged, so the log does not depend on how many steps a drag is
  // split into.
  float dragged = 0;
  void onPointerDown(const PointerEventData&) override { log.push_back("down"); }
  void onPointerUp(const PointerEventData&) override { log.push_back("up"); }
  void onBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
  void onDrag(const PointerEventData& e) override { dragged += e.delta.x; }
  void onEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

class EventSystemTest : public testsupport::UiFixture {};

TEST_F(EventSystemTest, ClickGoesToTheTopMostTargetOnly) {
  auto* back = box("Back", nullptr, {0, 0}, {300, 300});
  auto* front = box("Front", nullptr, {0, 0}, {100, 100});
  int backClicks = 0, frontClicks = 0;
  back->addComponent<Button>()->onClick.addListener([&] { ++backClicks; });
  front->addComponent<Button>()->onClick.addListener([&] { ++frontClicks; });
  tap({375, 667});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // Column 495 is inside the back box, which ends at 525, but outside the front one, which ends at
  // 425.
  tap({375 + 120, 667});
  EXPECT_EQ(backClicks, 1);
  // Drawn above: the back panel now covers the front one.
  setDrawAbove(back, true, 10);
  // Hit testing has to follow the drawing order, or a tap would reach a button hidden behind the
  // panel.
  tap({375, 667});
  EXPECT_EQ(backClicks, 2);
  EXPECT_EQ(frontClicks, 1);
  setDrawAbove(back, false);
  tap({375, 667});
  EXPECT_EQ(frontClicks, 2);
}

TEST_F(EventSystemTest, ANodeScaledToNothingTakesNoTapAnywhere) {
  auto* hidden = box("Hidden", nullptr, {0, 0}, {200, 200});
  int clicks = 0;
  hidden->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  hidden->localScale = {0, 0, 0};
  // The centre is where the box has shrunk to; the other two points are far outside even its full
  // size. A zero scale cannot be inverted, so a careless hit test could match at any point.
  for (Vec2 p : {Vec2{375, 667}, Vec2{30, 60}, Vec2{700, 1300}}) tap(p);
  EXPECT_EQ(clicks, 0);
  hidden->localScale = {1, 1, 1};
  tap({375, 667});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickBubblesFromChildGraphicsAndRespectsInteractable) {
  auto* btnNode = box("Btn", nullptr, {0, 0}, {200, 80});
  // The child covers the whole button, so it is the node that is hit and the click has to travel
  // up to its parent.
  auto* label = box("Text", btnNode, {0, 0}, {200, 80});
  (void)label;
  auto* btn = btnNode->addComponent<Button>();
  int clicks = 0;
  btn->onClick.addListener([&] { ++clicks; });
  tap({375, 667});
  EXPECT_EQ(clicks, 1);
  btn->setInteractable(false);
  tap({375, 667});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(interactableOf(*btnNode), false);
  btn->setInteractable(true);
  // The button is enabled again first, so the unchanged count is due to the missing listener
  // alone.
  btn->onClick.removeAllListeners();
  tap({375, 667});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasingElsewhereOrDraggingAwayDoesNotClick) {
  auto* n = box("Btn", nullptr, {0, 0}, {100, 100});
  int clicks = 0;
  n->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  // The release is at row 900, well below the box, which ends at 717.
  drag({375, 667}, {375, 900});
  EXPECT_EQ(clicks, 0);
  // Small wobble within the threshold still clicks.
  drag({375, 667}, {380, 670});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InvisibleAndInactiveTargetsAreSkipped) {
  auto* under = box("Under", nullptr, {0, 0}, {100, 100});
  auto* over = box("Over", nullptr, {0, 0}, {100, 100});
  EXPECT_EQ(raycastUi({375, 667}), over);
  over->getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(raycastUi({375, 667}), under);
  under->setActive(false);
  EXPECT_EQ(raycastUi({375, 667}), nullptr);
  // The image becomes a target again on the next line, so only the group can make the ray miss.
  // The box under it is still inactive, hence null.
  over->addComponent<CanvasGroup>()->blocksRaycasts = false;
  over->getComponent<Image>()->raycastTarget = true;
  EXPECT_EQ(raycastUi({375, 667}), nullptr);
}

TEST_F(EventSystemTest, ATargetScaledToNothingCoversNoPoint) {
  auto* under = box("Under", nullptr, {0, 0}, {100, 100});
  auto* panel = box("Panel", nullptr, {0, 300}, {300, 200});  // above the point
  panel->localScale = {1, 0, 1};                              // collapsed, about to open
  EXPECT_EQ(raycastUi({375, 667}), under);
  // Row 367 is the panel's centre line, the one place a flattened box could still be hit.
  EXPECT_EQ(raycastUi({375, 367}), nullptr);
  panel->localScale = {1, 1, 1};
  EXPECT_EQ(raycastUi({375, 367}), panel);
}

TEST_F(EventSystemTest, DragHandlersSeeTheMotionAndADragCancelsTheButtonUnderneath) {
  auto* bar = box("Bar", nullptr, {0, -500}, {750, 200});
  auto* rec = bar->addComponent<Recorder>();
  auto* slot = box("Slot", bar, {0, 0}, {100, 100});
  int clicks = 0;
  slot->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  // The slot's button takes the press, so the bar's recorder sees no "down" or "up". The drag
  // passes to the bar because the button does not handle drags.
  drag({375, 1167}, {275, 1167});
  EXPECT_EQ(clicks, 0);
  // The deltas add up to the full 100 px, so no motion is lost before the drag is recognised.
  EXPECT_NEAR(rec->dragged, -100, 1e-3);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"begin", "end"}));
  rec->log.clear();
  drag({100, 1167}, {300, 1167});  // straight on the bar
  // The bar handles both press and drag here, and "up" arrives before "end".
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

TEST_F(EventSystemTest, UiPressesAreReportedSoTheBoardIgnoresThem) {
  box("Panel", nullptr, {0, 0}, {100, 100});
  Input::injectPointer(Input::PointerEvent::Down, {375, 667});
  Engine::frame();
  EXPECT_TRUE(EventSystem::pressStartedOnUi());
  EXPECT_TRUE(EventSystem::pointerOverUi());
  Input::injectPointer(Input::PointerEvent::Up, {375, 667});
  Engine::frame();
  EXPECT_TRUE(EventSystem::pressStartedOnUi());  // the release frame still counts
  // The flag is dropped one frame after the release.
  Engine::frame();
  EXPECT_FALSE(EventSystem::pressStartedOnUi());
  // A press on empty canvas must not inherit the answer of the press before it.
  Input::injectPointer(Input::PointerEvent::Down, {10, 10});
  Engine::frame();
  EXPECT_FALSE(EventSystem::pressStartedOnUi());
  EXPECT_FALSE(EventSystem::pointerOverUi());
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsNodeEndsThePressQuietly) {
  auto* n = box("Close", nullptr, {0, 0}, {100, 100});
  // The node goes away while its own click is being handled. The second tap has to find nothing,
  // or this listener would destroy the same pointer again.
  n->addComponent<Button>()->onClick.addListener([n] { Node::destroy(n); });
  tap({375, 667});
  tap({375, 667});
  EXPECT_EQ(raycastUi({375, 667}), nullptr);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(EventSystemTest, AButtonLooksPressedWhileHeldAndDimmedWhenNotInteractable) {
  auto* n = box("Btn", nullptr, {0, 0}, {100, 100});
  auto* b = n->addComponent<Button>();
  auto* img = n->getComponent<Image>();
  Input::injectPointer(Input::PointerEvent::Down, {375, 667});
  Engine::frame();
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(img->tint(), b->pressedColor);
  // The button is still held here; only the tint follows the pointer.
  Input::injectPointer(Input::PointerEvent::Move, {375, 900});  // slid off: normal look
  Engine::frame();
  EXPECT_EQ(img->tint(), b->normalColor);
  Input::injectPointer(Input::PointerEvent::Move, {375, 667});  // back on: pressed again
  Engine::frame();
  EXPECT_EQ(img->tint(), b->pressedColor);
  Input::injectPointer(Input::PointerEvent::Up, {375, 667});
  Engine::frame();
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(img->tint(), b->normalColor);
  b->setInteractable(false);
  // No frame runs in between: the tint changes as soon as the switch is set.
  EXPECT_EQ(img->tint(), b->disabledColor);
  // A non-interactable group disables the buttons inside it.
  b->setInteractable(true);
  // The button's own switch is on again, so the false answer comes from the group.
  n->addComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(b->isInteractable());
}

}  // namespace
}  // namespace engine::ui
