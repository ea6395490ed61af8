// The focus without a pointer: moves that follow the layout, a covering panel taking the focus
// and giving it back, and shortcuts that reach only what a tap could.
#include "UiFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Shortcut.h"

namespace {

// Records the number of each button pressed, so a test can tell which button was reached and how
// often.
class Presses : public engine::Component {
  SR_COMPONENT(Presses)
 public:
  std::vector<int> pressed;
  void Press(int n) { pressed.push_back(n); }
  static void reflect(engine::TypeBuilder<Presses>& t) { t.method("Press", &Presses::Press); }
};

class FocusTest : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    UiTest::SetUpTestSuite();
    engine::TypeRegistry::add<Presses>();
  }
  void SetUp() override {
    presses = &rt.createObject("Handlers").addComponent<Presses>();
    menu = &widget("Menu", nullptr, vec2(0.5f), vec2(0.5f), {0, 0}, {1280, 720});
    // Two rows of three: 1 2 3 over 4 5 6.
    for (int i = 0; i < 6; ++i) button("B" + std::to_string(i + 1), menu, {-300.f + 300.f * float(i % 3), -60.f + 120.f * float(i / 3)}, i + 1);
    dialog = &widget("Dialog", nullptr, vec2(0.5f), vec2(0.5f), {0, 0}, {1280, 720});
    dialog->addComponent<engine::Panel>();
    button("Yes", dialog, {-100.f, 200.f}, 10);
    button("No", dialog, {100.f, 200.f}, 11);
    dialog->setActive(false);
  }
  engine::Button& button(const std::string& name, engine::SceneObject* parent, engine::vec2 at, int number) {
    engine::SceneObject& o = widget(name, parent, vec2(0.5f), vec2(0.5f), at, {200, 80});
    auto& b = o.addComponent<engine::Button>();
    b.target = &presses->gameObject();
    b.method = "Press";
    b.argument = number;
    return b;
  }
  // One frame's input: the keys go down, then the focus takes its turn.
  void keys(std::initializer_list<const char*> names) {
    for (const char* n : names) engine::Input::queueKey(n);
    engine::Input::beginFrame();
    engine::Focus::frame();
  }
  std::string focused() {
    const engine::Button* b = engine::Focus::focused();
    return b ? b->gameObject().name() : "";
  }
  using vec2 = engine::vec2;
  Presses* presses = nullptr;
  engine::SceneObject* menu = nullptr;
  engine::SceneObject* dialog = nullptr;
};

TEST_F(FocusTest, MovesFollowTheLayout) {
  keys({});
  ASSERT_EQ(focused(), "B1") << "the first button";
  struct Case {
    const char* key;
    const char* then;
  };
  // Arrows stop at the edge of the grid, so right on B3 and up on B2 change nothing. Tab follows
  // the order of the buttons and wraps round: B6 goes on to B1, and backtab returns to B6.
  for (const Case& c : {Case{"right", "B2"}, Case{"right", "B3"}, Case{"right", "B3"}, Case{"down", "B6"},
                        Case{"left", "B5"}, Case{"up", "B2"}, Case{"up", "B2"}, Case{"pad.dpdown", "B5"},
                        Case{"tab", "B6"}, Case{"tab", "B1"}, Case{"backtab", "B6"}}) {
    keys({c.key});
    EXPECT_EQ(focused(), c.then) << c.key;
  }
  keys({"enter"});
  keys({"pad.a"});
  EXPECT_EQ(presses->pressed, (std::vector<int>{6, 6}));
}

TEST_F(FocusTest, ACoveringPanelTakesTheFocusAndGivesItBackNearby) {
  // Both keys arrive in one frame, and both count: from B1 right to B2, then down to B5.
  keys({"right", "down"});
  ASSERT_EQ(focused(), "B5");
  dialog->setActive(true);
  keys({});
  EXPECT_EQ(focused(), "Yes") << "the opened panel's first button";
  keys({"up"});
  EXPECT_EQ(focused(), "Yes") << "the covered buttons are out of reach";
  // Moves from Yes to No, so the enter that follows records 11. The menu's buttons stay out of it.
  keys({"right"});
  keys({"enter"});
  EXPECT_EQ(presses->pressed, std::vector<int>{11});
  dialog->setActive(false);
  keys({});
  EXPECT_EQ(focused(), "B5") << "back where it was";
}

TEST_F(FocusTest, ShortcutsReachOnlyWhatATapCould) {
  // The shortcut sits on the button's own object and presses that button, so each key records B4's
  // number, 4.
  auto& key = rt.findPath("Menu/B4")->addComponent<engine::Shortcut>();
  key.keys = {"h", "pad.y"};
  keys({"h"});
  keys({"pad.y"});
  EXPECT_EQ(presses->pressed, (std::vector<int>{4, 4}));
  for (int i = 0; i < 6; ++i) keys({"tab"});
  EXPECT_NE(focused(), "B4") << "a button with its own key is not in the focus order";
  dialog->setActive(true);
  keys({"h"});
  // The dialog is closed before pressable is cleared, so the second "h" is stopped by the button's
  // own state alone.
  rt.findPath("Dialog")->setActive(false);
  rt.findPath("Menu/B4")->getComponent<engine::Button>()->pressable = false;
  keys({"h"});
  EXPECT_EQ(presses->pressed, (std::vector<int>{4, 4})) << "covered, then not pressable: no press";
}

}  // namespace
