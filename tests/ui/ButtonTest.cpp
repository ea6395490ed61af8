/*
 * Presses an engine::Button both directly and through the "press" command, and checks which
 * handler runs, when a press is refused, and how the button looks in each state. The fixture binds
 * a button to a controller object by method name and number; a press finds a component there that
 * has the method and calls it, and Handlers records what arrived. Refusals come in two kinds: a
 * button that is merely unavailable refuses silently, while a broken binding also logs an error.
 */
#include "UiFixture.h"
#include "engine/core/Commands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A panel's handlers, as the game's scene controllers have them.
class Handlers : public engine::Component {
  SR_COMPONENT(Handlers)
 public:
  std::vector<int> pressed;
  int backs = 0;
  void MenuPanel_Function(int btn) { pressed.push_back(btn); }
  void BackBtn() { ++backs; }
  void Rename(std::string) {}
  static void reflect(engine::TypeBuilder<Handlers>& t) {
    // Only methods listed here can be found by name; a button's method string has to match one of
    // these names exactly.
    t.method("MenuPanel_Function", &Handlers::MenuPanel_Function).method("BackBtn", &Handlers::BackBtn);
    // Rename takes a string, which gives the tests an operation that exists but cannot accept a
    // button's number.
    t.method("Rename", &Handlers::Rename);
  }
};

// Offers no operations at all, so a button aimed at the controller has to look past it to reach
// Handlers.
class Other : public engine::Component {
  SR_COMPONENT(Other)
 public:
  static void reflect(engine::TypeBuilder<Other>&) {}
};

class ButtonPress : public test::UiTest {
 protected:
  void SetUp() override {
    engine::SceneObject& controller = rt.createObject("Controller");
    controller.addComponent<Other>();  // the first component with the operation takes it
    handlers = &controller.addComponent<Handlers>();
    panel = &widget("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    engine::SceneObject& o = widget("Play", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    button = &o.addComponent<engine::Button>();
    // The target is the object, not the component: the handler is picked from the object's
    // components by the method name at each press, which lets tests change the method afterwards.
    button->target = &controller;
    button->method = "MenuPanel_Function";
    button->argument = 3;
  }
  Handlers* handlers = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(ButtonPress, CallsTheBoundHandlerWithItsNumber) {
  EXPECT_TRUE(button->press());
  EXPECT_EQ(handlers->pressed, std::vector<int>{3});

  button->method = "BackBtn";  // an operation without an argument is called without it
  EXPECT_TRUE(button->press());
  EXPECT_EQ(handlers->backs, 1);
}

TEST_F(ButtonPress, RefusedPressesCallNothing) {
  // Each case breaks one thing in an otherwise working button. The logged flag tells whether the
  // refusal must also print "error:": false for a button that is only unavailable, true for a
  // binding that cannot be resolved.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool logged;
  } cases[] = {
      {"not pressable", [this] { button->pressable = false; }, false},
      {"inactive parent", [this] { panel->setActive(false); }, false},
      {"button disabled", [this] { button->setEnabled(false); }, false},
      {"no target", [this] { button->target.reset(); }, true},
      {"target destroyed", [this] { rt.destroy(handlers->gameObject()), run(1); }, true},
      {"no such operation", [this] { button->method = "Missing"; }, true},
      {"operation takes no int", [this] { button->method = "Rename"; }, true},
  };
  for (const Case& c : cases) {
    // It points handlers, panel and button at the new objects, so damage done by the previous case
    // does not carry over.
    SetUp();  // a fresh controller and button for each case
    // Taken before the spoiling, because one case destroys the controller. The raw handlers
    // pointer would then dangle, while the handle tests false and the check below is skipped.
    const engine::Handle<Handlers> h(handlers);
    c.spoil();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(button->press()) << c.what;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("error:") != std::string::npos, c.logged) << c.what << ": " << err;
    if (h) {
      EXPECT_TRUE(h->pressed.empty()) << c.what;
    }
  }
}

TEST_F(ButtonPress, LooksFollowTheState) {
  // The colour and sprite are asked for straight after each change, without running a frame, so
  // they have to be worked out from the current flags.
  button->pressedSprite = engine::Sprite::solid(1, 1, engine::vec4(1));
  EXPECT_EQ(button->tint(), button->normalColor);
  EXPECT_EQ(button->spriteOverride(), nullptr);
  button->held = true;
  EXPECT_EQ(button->tint(), button->pressedColor);
  EXPECT_EQ(button->spriteOverride(), button->pressedSprite.get());
  button->pressable = false;
  EXPECT_EQ(button->tint(), button->disabledColor) << "not pressable wins over held";
}

TEST_F(ButtonPress, TheDriverPressesAndReadsWidgets) {
  const engine::CommandHandler* press = engine::Commands::find("press");
  const engine::CommandHandler* ui = engine::Commands::find("ui");
  ASSERT_TRUE(press && ui);
  EXPECT_EQ((*press)({{"cmd", "press"}, {"path", "Panel/Play"}}), (engine::json{{"pressed", true}}));
  // A button that refuses is a normal reply with pressed false; a path without a button, or
  // without an object, throws a CommandError instead. The list of presses still holds just the
  // first 3.
  button->pressable = false;
  EXPECT_EQ((*press)({{"cmd", "press"}, {"path", "Panel/Play"}}), (engine::json{{"pressed", false}}));
  EXPECT_EQ(handlers->pressed, std::vector<int>{3});
  EXPECT_THROW((*press)({{"cmd", "press"}, {"path", "Panel"}}), engine::CommandError) << "no button there";
  EXPECT_THROW((*press)({{"cmd", "press"}, {"path", "Nowhere"}}), engine::CommandError);

  auto& image = button->gameObject().addComponent<engine::Image>();
  image.setFillAmount(0.4f);
  // Registering the sprite under a name first lets the load below find it by that name, and the
  // "ui" reply then gives the name back.
  engine::Assets::put("ui/play.png", engine::Sprite::solid(2, 2, engine::vec4(1)));
  image.sprite = engine::Assets::load<engine::Sprite>("ui/play.png");
  const engine::json state = (*ui)({{"cmd", "ui"}, {"path", "Panel/Play"}});
  EXPECT_EQ(state["pressable"], false);
  EXPECT_EQ(state["sprite"], "ui/play.png");
  EXPECT_FLOAT_EQ(state["fill"].get<float>(), 0.4f);
  EXPECT_EQ(state["enabled"], true);
  // Left, top, width, height. The centre of the 1280 by 720 panel is at 640, 360; half of 200 by
  // 80 taken off gives 540, 320.
  EXPECT_EQ(state["rect"], (engine::json{540, 320, 200, 80}));
  EXPECT_THROW((*ui)({{"cmd", "ui"}, {"path", "Controller"}}), engine::CommandError) << "no widget there";
}

TEST_F(ButtonPress, ValidationNamesUnboundButtons) {
  engine::Problems problems;
  engine::Button::validate(*button, problems);
  // The intact button adds nothing, so the single line expected after the second call belongs to
  // the broken method name.
  EXPECT_TRUE(problems.empty());
  button->method = "Missing";
  engine::Button::validate(*button, problems);
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_NE(problems.lines()[0].find("Missing"), std::string::npos) << problems.lines()[0];
}

}  // namespace
