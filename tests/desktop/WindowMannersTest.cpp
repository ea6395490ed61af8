// The window's manners, on SDL's window-less video driver: focus loss pauses a running play and
// mutes, F11 and Alt+Enter toggle fullscreen, the size and the choice are remembered.
#include <SDL.h>

#include <optional>

#include "../menu/MenuDriver.h"
#include "app/WindowManners.h"
#include "engine/audio/AudioListener.h"

namespace test {
namespace {

// Adds an SDL window, and a WindowManners built on it, to the menu driver. The tests hand made-up
// SDL events straight to handle(), so what it does with each one can be checked without a person,
// a desktop or SDL's event queue.
class WindowManners : public MenuDriver {
 protected:
  void SetUp() override {
    MenuDriver::SetUp();
    // SDL chooses its video driver while the subsystem starts, so the hint has to come before the
    // init call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("Supply Run", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    manners_.emplace(window_);
  }
  void TearDown() override {
    // The manners were built on the window, so they go before it is destroyed. This also runs when
    // SetUp stopped at a failed assertion, which is why the window may still be null here.
    manners_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The listener's volume is shared by the whole process: a test that ended muted or at 0.8
    // would pass that on to the next.
    engine::AudioListener::setVolume(1.f);
    MenuDriver::TearDown();
  }
  // Expects the manners to claim the event, then steps the game once so that the checks after it
  // see the result. For a size change, data1 is the width and data2 the height.
  void windowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    EXPECT_TRUE(manners_->handle(e));
    step();
  }
  // Returns handle()'s answer instead of expecting true, because a key that belongs to the menus
  // must come back unclaimed.
  bool keyEvent(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return manners_->handle(e);
  }
  bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
  // Takes level 1 from its load to a started play. Each button is tried once a step until the
  // press succeeds, for 120 steps at most, as its panel may not be up yet.
  void runningPlay() {
    setInt("Level", 1);
    send({{"cmd", "load"}, {"scene", 1}});
    for (const char* button : {"Canvas/IntroductionPanel/OkButton", "Canvas/ControlsPanel/WheelButton"})
      for (int i = 0; i < 120 && !press(button); ++i) step();
    for (int i = 0; i < 300 && !active("Canvas/GamePlayPanel"); ++i) step();
    ASSERT_TRUE(press("Canvas/GamePlayPanel/Dashboard/StartButton"));
    ASSERT_TRUE(get("Game_Manager", "GameManager", "isGame").get<bool>());
  }

  SDL_Window* window_ = nullptr;
  std::optional<app::WindowManners> manners_;
};

TEST_F(WindowManners, FocusLossPausesARunningPlayAndItStaysPausedAndSilentAfter) {
  runningPlay();
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(active("Canvas/PausePanel"));
  EXPECT_FALSE(active("Canvas/GamePlayPanel"));
  EXPECT_FALSE(get("Game_Manager", "GameManager", "isGame").get<bool>());
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(active("Canvas/PausePanel")) << "the player resumes, not the window";
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  ASSERT_TRUE(press("Canvas/PausePanel/ResumeButton"));
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

TEST_F(WindowManners, FocusLossInTheMenuMutesUntilTheFocusComesBack) {
  startMenu();
  // Not the default of 1, so a return to a fixed full volume would fail the check below.
  engine::AudioListener::setVolume(0.8f);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // twice: the volume to come back to is still 0.8
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  EXPECT_TRUE(active("Canvas/MainMenuPanel")) << "nothing to pause";
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);
}

TEST_F(WindowManners, F11AndAltEnterToggleFullscreenAndTheChoiceIsRemembered) {
  startMenu();
  EXPECT_FALSE(keyEvent(SDLK_RETURN)) << "a plain Enter is the menus'";
  EXPECT_TRUE(keyEvent(SDLK_F11));
  EXPECT_TRUE(fullscreen());
  EXPECT_EQ(prefInt(app::WindowManners::kFullscreenKey), 1);
  EXPECT_TRUE(keyEvent(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(fullscreen());
  EXPECT_EQ(prefInt(app::WindowManners::kFullscreenKey), 0);

  app::LaunchOptions next;
  setInt(app::WindowManners::kFullscreenKey, 1);
  app::WindowManners::restore(next);
  EXPECT_TRUE(next.fullscreen);
  app::LaunchOptions asked;
  asked.width = 800;
  asked.height = 600;
  app::WindowManners::restore(asked);
  EXPECT_FALSE(asked.fullscreen) << "the command line's own window wins";
  EXPECT_EQ(asked.width, 800);
}

TEST_F(WindowManners, ASizeChangeIsRememberedAndABadOneIsNot) {
  startMenu();
  windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 900);
  app::LaunchOptions next;
  app::WindowManners::restore(next);
  EXPECT_EQ(next.width, 1600);
  EXPECT_EQ(next.height, 900);
  // Only the width is spoilt; the height in the store is still the good 900. Both come back as the
  // default 1280 by 720, so one bad number drops the pair.
  setInt(app::WindowManners::kWidthKey, -5);
  app::LaunchOptions bad;
  app::WindowManners::restore(bad);
  EXPECT_EQ(bad.width, 1280) << "a bad store gives the default window";
  EXPECT_EQ(bad.height, 720);
}

}  // namespace
}  // namespace test
