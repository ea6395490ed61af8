/*
 * Feeds fill amounts and slider values in through setters and through the named field table, and
 * checks that both routes store the same value within 0 to 1. Enum fields are covered too: they
 * are read and written by name, and a refused write changes nothing.
 */
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {

using FillTest = test::UiTest;

TEST_F(FillTest, FillAmountsAndSliderValuesStayWithinZeroToOne) {
  // NaN is stored as 0. It compares false with both limits, so limiting by comparison alone could
  // let it through.
  struct Case {
    float given, stored;
  } cases[] = {{1.5f, 1.f}, {-0.2f, 0.f}, {0.999f, 0.999f}, {1.f, 1.f}, {0.f, 0.f}, {std::nanf(""), 0.f}};
  engine::SceneObject& o = rt.createObject("Fill");
  auto& image = o.addComponent<engine::Image>();
  auto& slider = o.addComponent<engine::Slider>();
  for (const Case& c : cases) {
    image.setFillAmount(c.given);
    slider.setValue(c.given);
    EXPECT_EQ(image.fillAmount(), c.stored) << c.given;
    EXPECT_EQ(slider.value(), c.stored) << c.given;
    if (std::isnan(c.given)) continue;  // JSON has no NaN
    set(image, "fillAmount", c.given);
    set(slider, "value", c.given);
    EXPECT_EQ(get(image, "fillAmount").get<float>(), c.stored) << "through the field table: " << c.given;
    EXPECT_EQ(get(slider, "value").get<float>(), c.stored) << "through the field table: " << c.given;
  }
}

TEST_F(FillTest, SmallStepsStopAtExactlyOne) {
  auto& image = rt.createObject("Parking").addComponent<engine::Image>();
  image.setFillAmount(0.f);
  int steps = 0;
  while (image.fillAmount() < 1.f && steps < 1000) image.setFillAmount(image.fillAmount() + 0.002f), ++steps;
  // 500 steps of 0.002 would be exactly 1 on paper, but the float sum is still just below it, so
  // one more step is needed. That step overshoots and is cut to 1.
  EXPECT_EQ(steps, 501);
  image.setFillAmount(image.fillAmount() + 0.002f);
  EXPECT_EQ(image.fillAmount(), 1.f) << "further steps hold it at 1";
}

TEST_F(FillTest, NamedEnumsReadAndRefuseByName) {
  auto& image = rt.createObject("Gauge").addComponent<engine::Image>();
  set(image, "fillMethod", "radial");
  EXPECT_EQ(image.fillMethod, engine::FillMethod::Radial);
  EXPECT_EQ(get(image, "fillMethod"), "radial");
  EXPECT_THROW(set(image, "fillMethod", "diagonal"), engine::FieldError);
  EXPECT_THROW(set(image, "fillMethod", 2), engine::FieldError) << "names, not numbers";
  EXPECT_EQ(image.fillMethod, engine::FillMethod::Radial) << "a refused value leaves the field";
}

}  // namespace
