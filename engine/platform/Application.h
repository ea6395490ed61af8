#pragma once
// Application services the game calls: open a web address in the desktop's browser, quit.
#include <string>

namespace engine {

class Application {
 public:
  // Accepts only http:// and https:// addresses (scheme in any case) with a host and no
  // spaces or control characters; anything else is refused with a warning. Every accepted
  // address is recorded as a "url" event; unless headless it is handed to xdg-open.
  // Returns whether the address was accepted and, when not headless, xdg-open started.
  static bool openUrl(const std::string& url);

  // Headless (the default, and the automation driver) records addresses without opening them.
  static void setHeadless(bool headless) { headless_ = headless; }
  static bool headless() { return headless_; }

  // Records a "quit" event and asks the main loop to stop after this frame.
  static void quit();
  static bool quitRequested() { return quitRequested_; }

 private:
  static inline bool headless_ = true;
  static inline bool quitRequested_ = false;
};

}  // namespace engine
