/*
 * Drives a Slider first from code, checking rounding, clamping, change events and the width of the
 * fill, and then through taps on the canvas. The expected screen positions follow from a 400 wide
 * box centred at x = 375, which spans 175 to 575.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/ui/Inspect.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

class SliderTest : public testsupport::UiFixture {};

TEST_F(SliderTest, WholeNumbersClampAndMoveTheFill) {
  auto* n = box("TimeSlider", nullptr, {0, 0}, {400, 20});
  auto* area = box("Fill Area", n, {0, 0}, {0, 0}, false);
  UiRect::of(area)->stretchToParent();
  auto* fill = box("Fill", area, {0, 0}, {0, 0});
  auto* s = n->addComponent<Slider>();
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  s->setWholeNumbers(true);
  s->setMaxValue(20);
  struct Case {
    float set, expect;
  } cases[] = {{5, 5}, {7.4f, 7}, {7.6f, 8}, {-3, 0}, {99, 20}};
  for (auto& c : cases) {
    s->setValue(c.set);
    EXPECT_EQ(s->value(), c.expect) << c.set;
  }
  // One event per setValue call and none from setWholeNumbers or setMaxValue, although the
  // listener was added before both.
  EXPECT_EQ(seen, (std::vector<float>{5, 7, 8, 0, 20}));
  s->setValue(10);
  auto r = screenRect(*fill);
  // 10 of 20 is half, so the fill covers 200 of 400 pixels from the left edge at 175.
  EXPECT_NEAR(r.x, 175, 0.05f);
  EXPECT_NEAR(r.w, 200, 0.05f);
  // A smaller maximum keeps the value within it.
  s->setMaxValue(5);
  EXPECT_EQ(s->value(), 5);
  EXPECT_EQ(s->normalizedValue(), 1);
}

TEST_F(SliderTest, PressingSetsTheValueOnlyWhenInteractable) {
  auto* n = box("Slider", nullptr, {0, 0}, {400, 40});
  auto* s = n->addComponent<Slider>();
  s->setMaxValue(100);
  tap({375 + 100, 667});
  // The tap at x = 475 lies 300 pixels into 400, so 75 of 100.
  EXPECT_NEAR(s->value(), 75, 0.5f);
  s->setInteractable(false);
  tap({375 - 100, 667});
  EXPECT_NEAR(s->value(), 75, 0.5f);
}

}  // namespace
}  // namespace engine::ui
