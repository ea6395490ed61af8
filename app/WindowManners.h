#pragma once
// What a desktop window owes its player: losing the focus pauses a running play (the pause
// panel, as the pause button does) and mutes the sound until the focus comes back; so does a
// controller going away mid-play; F11 and Alt+Enter toggle fullscreen; the size and the
// fullscreen choice are remembered for the next start. The widgets follow the window's size
// by themselves (ScreenMapping fits the reference screen every frame).
#include <SDL.h>

#include "app/LaunchOptions.h"

namespace app {

class WindowManners {
 public:
  static constexpr const char* kWidthKey = "desktopWindowWidth";
  static constexpr const char* kHeightKey = "desktopWindowHeight";
  static constexpr const char* kFullscreenKey = "desktopFullscreen";

  explicit WindowManners(SDL_Window* window) : window_(window) {}

  // The remembered size and fullscreen choice, where the command line left the defaults.
  static void restore(LaunchOptions& options);
  // Applies the remembered size and fullscreen choice to the window, when `restore` changed them.
  void apply(const LaunchOptions& options);
  // One SDL event; true when it was the window's (focus, size, the fullscreen keys, a controller gone).
  bool handle(const SDL_Event& event);
  void toggleFullscreen();
  bool muted() const { return volumeBeforeMute_ >= 0.f; }

 private:
  void lostFocus();
  void gainedFocus();

  SDL_Window* window_;
  float volumeBeforeMute_ = -1.f;  // below 0: not muted by us
  bool pausedPlay_ = false;        // the pause panel now owns the volume: it restores it on resume
};

}  // namespace app
