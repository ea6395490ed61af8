#pragma once
// Application services the game calls: open a web address in the desktop's browser, quit.
#include <string>

#include "engine/core/Context.h"

namespace engine {

class Application {
 public:
  // Accepts only http:// and https:// addresses (scheme in any case) with a host and no
  // spaces or control characters; anything else is refused with a warning. Every accepted
  // address is recorded as a "url" event; unless headless it is handed to xdg-open.
  // Returns whether the address was accepted and, when not headless, xdg-open started.
  static bool openUrl(const std::string& url);

  // Headless (the default, and the automation driver) records addresses without opening them.
  static void setHeadless(bool headless) { state().headless = headless; }
  static bool headless() { return state().headless; }

  // Records a "quit" event and asks the main loop to stop after this frame.
  static void quit();
  static bool quitRequested() { return state().quitRequested; }

 private:
  struct State {  // the context's: a new game has not been asked to quit
    bool headless = true;
    bool quitRequested = false;
  };
  static State& state() { return context().get<State>(); }
};

}  // namespace engine
