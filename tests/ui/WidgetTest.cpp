/*
 * Tests where widgets land on a 1280 × 720 screen and which of them a tap reaches. The fixture
 * builds one small tree, Box, Group, Button and Label, and the tests compare its rectangles, hits
 * and draw list with numbers worked out by hand. Rectangles and visibility follow the ancestors'
 * current state, so a test can move or deactivate a parent and read the result without running a
 * frame.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

using engine::Rect;
using engine::vec2;

namespace {

class WidgetLayout : public test::UiTest {
 protected:
  // A 400 × 200 box hanging from the screen's bottom right corner, 20 px in from it, and a
  // 100 × 50 button centred 10 px above the box's top centre; an object without a widget between.
  void SetUp() override {
    engine::SceneObject& box = widget("Box", nullptr, {1, 1}, {1, 1}, {-20, -20}, {400, 200});
    engine::SceneObject& group = rt.createObject("Group", &box);
    button = &widget("Button", &group, {0.5f, 0}, {0.5f, 0.5f}, {0, 10}, {100, 50});
    button->addComponent<engine::Image>();
    button->addComponent<engine::Button>();
    label = &widget("Label", button, {0, 0}, {0, 0}, {0, 0}, {100, 50});
    label->addComponent<engine::Text>();
  }
  engine::Widget& w(engine::SceneObject* o) { return *o->getComponent<engine::Widget>(); }
  engine::SceneObject* button = nullptr;
  engine::SceneObject* label = nullptr;
};

TEST_F(WidgetLayout, NestedRectsFollowAnchorsPivotsAndOffsets) {
  engine::SceneObject& box = *rt.findPath("Box");
  // min = parent min + anchor × parent size + position - pivot × size, with y growing downwards:
  // 1280 - 20 - 400 = 860 and 720 - 20 - 200 = 500.
  EXPECT_EQ(w(&box).rect(), (Rect{{860, 500}, {400, 200}}));
  EXPECT_EQ(engine::Widget::rectOf(rt.findPath("Box/Group")), w(&box).rect())
      << "an object without a widget fills its parent";
  // x is 860 + 0.5 × 400 - 0.5 × 100 = 1010, y is 500 + 10 - 0.5 × 50 = 485.
  EXPECT_EQ(w(button).rect(), (Rect{{1010, 485}, {100, 50}}));
  EXPECT_EQ(w(label).rect(), w(button).rect());

  w(&box).position = {-100, -20};  // moving the parent moves every descendant
  // The box now starts at 1280 - 100 - 400 = 780, so button and label start at 780 + 200 - 50 =
  // 930.
  EXPECT_EQ(w(label).rect().min, vec2(930, 485));
}

TEST_F(WidgetLayout, HitTestsTakeTheRectHalfOpenAndOnlyWhileVisible) {
  // The button spans x 1010 to 1110 and y 485 to 535; its left and top edges belong to it, its
  // right and bottom edges do not.
  struct Case {
    vec2 point;
    bool hit;
  } cases[] = {{{1010, 485}, true},  {{1060, 510}, true},  {{1109.9f, 534.9f}, true},
               {{1110, 510}, false}, {{1060, 535}, false}, {{1009.9f, 510}, false}};
  for (const Case& c : cases) EXPECT_EQ(w(button).hitTest(c.point), c.hit) << c.point.x << ", " << c.point.y;

  rt.findPath("Box/Group")->setActive(false);
  EXPECT_FALSE(w(button).visible());
  EXPECT_FALSE(w(button).hitTest({1060, 510})) << "an inactive ancestor hides the widget";
}

TEST_F(WidgetLayout, ATapFindsTheTopmostButtonThroughItsLabel) {
  EXPECT_EQ(engine::buttonAt({1060, 510}), button->getComponent<engine::Button>()) << "the label lets the tap through";
  EXPECT_EQ(engine::buttonAt({900, 600}), nullptr) << "the box has no picture to catch it";

  engine::SceneObject& cover = widget("Cover", nullptr, {0, 0}, {0, 0}, {0, 0}, {1280, 720});
  cover.addComponent<engine::Image>();
  EXPECT_EQ(engine::buttonAt({1060, 510}), nullptr) << "a picture drawn over the button takes the tap";
  cover.setActive(false);
  EXPECT_NE(engine::buttonAt({1060, 510}), nullptr);

  const std::vector<engine::Widget*> drawn = engine::visibleWidgets();
  // Box, Button and Label: Group has no widget and Cover is inactive by now.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(&drawn.front()->gameObject(), rt.findPath("Box")) << "parents draw before their children";
}

}  // namespace
