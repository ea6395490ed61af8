// Mouse, fingers, keys and controllers as SDL delivers them, through SDL's own event queue
// (no window is needed for that), into the widgets and the input the game reads.
#include <SDL.h>

#include "engine/platform/Input.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Image.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::vec2;

// Driving controls as the truck has them: the front end turns their wheel by its fields.
class TestDrivingControls : public engine::Component {
  SR_COMPONENT(TestDrivingControls)
 public:
  engine::Handle<engine::SceneObject> steeringWheel;
  float wheelAngle = 0.f;
  bool wheelHeld = false;
  float wheelLock = 135.f;
  // The share of the lock: 90 degrees of 135 gives about 0.67, and clockwise is positive.
  float steering() const { return wheelAngle / wheelLock; }
  static void reflect(engine::TypeBuilder<TestDrivingControls>& t) {
    // The front end does not know this class and finds the fields by these strings, so they must
    // match the names it looks for.
    t.field("steeringWheel", &TestDrivingControls::steeringWheel).field("wheelAngle", &TestDrivingControls::wheelAngle);
    t.field("wheelHeld", &TestDrivingControls::wheelHeld).field("wheelLock", &TestDrivingControls::wheelLock);
  }
};

class PointerTest : public test::RenderTest {
 protected:
  // Each test starts SDL's event queue and shuts it down again, so events left unread by one test
  // do not reach the next.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    pointer.setWindow(vec2(1920.f, 1080.f));  // 1.5 × the reference screen
    actions = &rt.createObject("Actions").addComponent<engine::StandInMenuActions>();
  }
  void TearDown() override { SDL_Quit(); }

  // Position and size are in reference pixels, while mouse events are in window pixels, 1.5 times
  // as large. The argument comes back as lastPressed, so it identifies the button.
  engine::Button& button(const std::string& name, vec2 position, vec2 size, int argument) {
    engine::SceneObject& o = widget(name, nullptr, position, size);
    o.addComponent<engine::Image>();
    auto& b = o.addComponent<engine::Button>();
    b.target = &actions->gameObject();
    b.method = "Pressed";
    b.argument = argument;
    return b;
  }
  // Queues events as SDL would, then lets the front end take them as the window loop does.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // SDL_Event is a union, so only the member that belongs to the type may be filled. A `which` of
  // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
    }
    push(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    push(e);
  }
  // Plays one frame. The pointer is offered every event first, and the devices get only those it
  // does not take. The axes are flushed once, when the queue is empty, so that they cover all of
  // the frame's movement, and beginFrame follows so that the frame can read them.
  void pump() {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (!pointer.handle(e)) devices.handle(e);
    pointer.flushAxes();
    engine::Input::beginFrame();  // the game host's first act in a frame
    rt.frame(1.f / 60);
  }

  engine::PointerInput pointer;
  engine::DeviceInput devices;
  engine::StandInMenuActions* actions = nullptr;
};

TEST_F(PointerTest, AClickOnAButtonsScreenPositionPressesItOnce) {
  button("Play", {100, 100}, {200, 80}, 1);
  button("Exit", {100, 300}, {200, 80}, 3);
  run(1);
  // 300 / 1.5 = 200 and 540 / 1.5 = 360, and Exit covers 100 to 300 across and 300 to 380 down.
  mouse(SDL_MOUSEBUTTONDOWN, 300, 540);  // reference (200, 360): on Exit
  pump();
  EXPECT_TRUE(rt.find("Exit")->getComponent<engine::Button>()->held) << "held while the button is down";
  EXPECT_EQ(actions->presses, 0) << "a tap completes on release";
  // Released a few pixels away but still on Exit, so a slight slip does not cancel the tap.
  mouse(SDL_MOUSEBUTTONUP, 310, 545);
  pump();
  EXPECT_EQ(actions->presses, 1);
  EXPECT_EQ(actions->lastPressed, 3);
  EXPECT_FALSE(rt.find("Exit")->getComponent<engine::Button>()->held);

  mouse(SDL_MOUSEBUTTONDOWN, 300, 540);
  // The release is at reference (200, 160), inside Play. A press needs both ends on the same
  // button.
  mouse(SDL_MOUSEBUTTONUP, 300, 240);  // slid off onto Play: neither is pressed
  pump();
  EXPECT_EQ(actions->presses, 1);
}

TEST_F(PointerTest, ButtonsThatCannotBePressedOrAreNotShownIgnoreClicks) {
  engine::Button& locked = button("Locked", {100, 100}, {200, 80}, 7);
  locked.pressable = false;
  engine::Button& hidden = button("Hidden", {400, 100}, {200, 80}, 8);
  hidden.gameObject().setActive(false);
  engine::Button& off = button("Off", {700, 100}, {200, 80}, 9);
  off.setEnabled(false);
  run(1);
  // In reference pixels these are x 200, 500 and 800 at y 140: the centres of Locked, Hidden and
  // Off in turn.
  for (int x : {300, 750, 1200}) {
    mouse(SDL_MOUSEBUTTONDOWN, x, 210);
    pump();
    EXPECT_FALSE(locked.held);
    mouse(SDL_MOUSEBUTTONUP, x, 210);
    pump();
  }
  EXPECT_EQ(actions->presses, 0);
}

TEST_F(PointerTest, AFingerTapPressesOnceEvenWithTheMouseEventsSdlMakesOfIt) {
  button("Play", {100, 100}, {200, 80}, 1);
  run(1);
  finger(SDL_FINGERDOWN, 4, 300.f / 1920.f, 210.f / 1080.f);
  // SDL sends such mouse events beside the finger's own. Were they not ignored, this one tap would
  // press the button twice.
  mouse(SDL_MOUSEBUTTONDOWN, 300, 210, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP, 4, 300.f / 1920.f, 210.f / 1080.f);
  mouse(SDL_MOUSEBUTTONUP, 300, 210, SDL_TOUCH_MOUSEID);
  pump();
  EXPECT_EQ(actions->presses, 1);
}

TEST_F(PointerTest, DraggingScrollsTheCarousel) {
  engine::SceneObject& row = widget("Levels", nullptr, {0, 200}, {1280, 300});
  auto& carousel = row.addComponent<engine::Carousel>();
  for (int i = 0; i < 5; ++i) widget("Slide" + std::to_string(i), &row, {0, 0}, {200, 200});
  run(1);
  ASSERT_EQ(carousel.slideCount(), 5);
  mouse(SDL_MOUSEBUTTONDOWN, 1500, 500);
  pump();
  EXPECT_TRUE(carousel.dragging());
  mouse(SDL_MOUSEMOTION, 1200, 500);  // leftward: on toward the last slide
  // The two moves together take the pointer 600 window pixels to the left, 400 in reference
  // pixels.
  mouse(SDL_MOUSEMOTION, 900, 500);
  pump();
  const float dragged = carousel.scrollPosition();
  EXPECT_GT(dragged, 0.f);
  mouse(SDL_MOUSEBUTTONUP, 900, 500);
  pump();
  EXPECT_FALSE(carousel.dragging());
  // A second without input, in which the released carousel can settle on a slide.
  run(60);
  EXPECT_NEAR(carousel.scrollPosition(), float(carousel.nearestSlide()) * carousel.step(), 1e-3f) << "snaps to a slide";
}

TEST_F(PointerTest, DraggingTheSteeringWheelSteers) {
  engine::SceneObject& wheel = widget("Steering Wheel", nullptr, {40, 480}, {200, 200});  // centre (140, 580)
  wheel.addComponent<engine::Image>();
  auto& controls = rt.createObject("Controls").addComponent<TestDrivingControls>();
  controls.steeringWheel = &wheel;
  run(1);
  mouse(SDL_MOUSEBUTTONDOWN, 210, 720);  // reference (140, 480): the wheel's top
  pump();
  EXPECT_TRUE(controls.wheelHeld);
  mouse(SDL_MOUSEMOTION, 360, 870);  // reference (240, 580): a quarter turn clockwise
  pump();
  EXPECT_NEAR(controls.wheelAngle, 90.f, 0.5f);
  EXPECT_GT(controls.steering(), 0.f) << "clockwise steers right";
  // Seen from the centre (140, 580), the pointer goes on to the bottom (140, 680) and then the
  // left (40, 580). The turns add up to 180 and then 270 degrees, and the angle is held at
  // wheelLock, 135.
  mouse(SDL_MOUSEMOTION, 210, 1020);  // the bottom: half a turn, then past the lock
  mouse(SDL_MOUSEMOTION, 60, 870);
  pump();
  EXPECT_FLOAT_EQ(controls.wheelAngle, 135.f);
  mouse(SDL_MOUSEBUTTONUP, 60, 870);
  pump();
  EXPECT_FALSE(controls.wheelHeld);

  // Set to zero by hand, so that any turn made by the next drag would show.
  controls.wheelAngle = 0.f;
  mouse(SDL_MOUSEBUTTONDOWN, 1500, 300);  // elsewhere: the wheel is not grabbed
  mouse(SDL_MOUSEMOTION, 1700, 300);
  pump();
  EXPECT_FALSE(controls.wheelHeld);
  EXPECT_EQ(controls.wheelAngle, 0.f);
}

// On a touch screen one finger holds the accelerator while another turns the wheel.
TEST_F(PointerTest, EachFingerHoldsAndTurnsOnItsOwn) {
  engine::SceneObject& wheel = widget("Steering Wheel", nullptr, {40, 480}, {200, 200});
  wheel.addComponent<engine::Image>();
  auto& controls = rt.createObject("Controls").addComponent<TestDrivingControls>();
  controls.steeringWheel = &wheel;
  engine::Button& accelerator = button("Accelerator", {1100, 500}, {100, 180}, 3);
  run(1);
  // Takes reference pixels to window pixels and then to SDL's fractions: x 1150 becomes 1725, and
  // 1725 / 1920 is about 0.9.
  const auto at = [](float x, float y) { return std::pair(x * 1.5f / 1920.f, y * 1.5f / 1080.f); };
  auto [ax, ay] = at(1150, 600);
  finger(SDL_FINGERDOWN, 1, ax, ay);
  auto [wx, wy] = at(140, 480);
  finger(SDL_FINGERDOWN, 2, wx, wy);
  pump();
  EXPECT_TRUE(accelerator.held);
  EXPECT_TRUE(controls.wheelHeld);
  auto [tx, ty] = at(240, 580);
  finger(SDL_FINGERMOTION, 2, tx, ty);
  pump();
  EXPECT_NEAR(controls.wheelAngle, 90.f, 0.5f);
  EXPECT_TRUE(accelerator.held) << "still held while the other finger steers";
  // Lifting finger 2 must release only what it took hold of; the accelerator belongs to finger 1.
  finger(SDL_FINGERUP, 2, tx, ty);
  pump();
  EXPECT_FALSE(controls.wheelHeld);
  EXPECT_TRUE(accelerator.held);
  finger(SDL_FINGERUP, 1, ax, ay);
  pump();
  EXPECT_FALSE(accelerator.held);
}

TEST_F(PointerTest, DragsWheelsAndPinchesGiveTheMouseAxes) {
  mouse(SDL_MOUSEMOTION, 600, 600);  // not held: no drag
  pump();
  EXPECT_EQ(engine::Input::axis("Mouse X"), 0.f);
  mouse(SDL_MOUSEBUTTONDOWN, 600, 600);
  // 30 / 1.5 = 20 and 15 / 1.5 = 10, and the axes read a tenth of that. Window y grows downward,
  // so the smaller y gives a positive "Mouse Y".
  mouse(SDL_MOUSEMOTION, 630, 585);  // 20 right, 10 up in reference pixels
  pump();
  EXPECT_FLOAT_EQ(engine::Input::axis("Mouse X"), 2.f);
  EXPECT_FLOAT_EQ(engine::Input::axis("Mouse Y"), 1.f);
  pump();
  EXPECT_EQ(engine::Input::axis("Mouse X"), 0.f) << "axes last one frame";
  // Not pumped here: it is handled in the next pump, ahead of the wheel event, so the drag is over
  // by then.
  mouse(SDL_MOUSEBUTTONUP, 630, 585);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  push(wheel);
  pump();
  // Two notches at 0.1 each.
  EXPECT_FLOAT_EQ(engine::Input::axis("Mouse ScrollWheel"), 0.2f);

  finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f);
  finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f);
  pump();
  // The gap grows from 0.2 to 0.3 of the width. That is 128 reference pixels, and at 0.01 each the
  // axis reads 1.28.
  finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f);  // spread by 0.1 of 1280 reference pixels
  pump();
  EXPECT_NEAR(engine::Input::axis("Mouse ScrollWheel"), 1.28f, 1e-4f);
}

TEST_F(PointerTest, EscapeAndAControllersBackButtonAreTheBackKey) {
  key(SDLK_ESCAPE);
  pump();
  EXPECT_TRUE(engine::Input::backKeyDown());
  pump();
  EXPECT_FALSE(engine::Input::backKeyDown()) << "down in one frame only";
  // Another key, to show that it is Escape that counts and not any key press.
  key(SDLK_a);
  pump();
  EXPECT_FALSE(engine::Input::backKeyDown());
  SDL_Event back{};
  back.type = SDL_CONTROLLERBUTTONDOWN;
  back.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
  push(back);
  pump();
  EXPECT_TRUE(engine::Input::backKeyDown());
}

}  // namespace
