/*
 * Ties a desktop window to the stored preferences, the sound volume and a running play. At
 * start-up `restore` fills the launch options from the stored size and fullscreen choice, and
 * `apply` brings the window to them. From then on the SDL events given to `handle` store a new
 * size, switch fullscreen, or lead to `lostFocus` and `gainedFocus`. Those two share
 * `volumeBeforeMute_`, whose sign tells whether the sound is muted from here.
 */
#include "app/WindowManners.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/level/PausePlay.h"

namespace app {

void WindowManners::restore(LaunchOptions& options) {
  const LaunchOptions defaults;
  // One option that differs from its default keeps the whole store out: with another width asked
  // for, the stored fullscreen choice is not read either.
  if (options.width != defaults.width || options.height != defaults.height || options.fullscreen) return;
  const int w = engine::Prefs::getInt(kWidthKey), h = engine::Prefs::getInt(kHeightKey);
  if (w >= 320 && h >= 240 && w <= 16384 && h <= 16384) {  // a bad store gives the default window
    options.width = w;
    options.height = h;
  }
  options.fullscreen = engine::Prefs::getInt(kFullscreenKey) == 1;
}

void WindowManners::apply(const LaunchOptions& options) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != options.width || h != options.height) SDL_SetWindowSize(window_, options.width, options.height);
  // SDL's desktop fullscreen flag has several bits, one of them shared with plain fullscreen, so
  // the masked value must equal the whole flag.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full != options.fullscreen) SDL_SetWindowFullscreen(window_, options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowManners::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::log::warn("fullscreen not switched: ", SDL_GetError());
  engine::Prefs::setInt(kFullscreenKey, full ? 0 : 1);
}

void WindowManners::lostFocus() {
  pausedPlay_ = game::pauseRunningPlay();
  // A second loss without a gain between must not save the muted 0 as the volume to return to.
  if (!muted()) volumeBeforeMute_ = engine::AudioListener::volume();
  engine::AudioListener::setVolume(0.f);
}

void WindowManners::gainedFocus() {
  if (!muted()) return;
  // A play paused on the way out stays paused and silent until the player resumes it.
  if (!pausedPlay_) engine::AudioListener::setVolume(volumeBeforeMute_);
  volumeBeforeMute_ = -1.f;
  pausedPlay_ = false;
}

bool WindowManners::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lostFocus();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gainedFocus();
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
               !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
        // Desktop fullscreen carries the SDL_WINDOW_FULLSCREEN bit too, so neither it nor a
        // maximized window overwrites the remembered size.
        engine::Prefs::setInt(kWidthKey, e.window.data1);
        engine::Prefs::setInt(kHeightKey, e.window.data2);
      } else {
        return false;
      }
      return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      // Without the repeat test, holding F11 down would keep flipping the window.
      if (e.key.repeat || !(k == SDLK_F11 || altEnter)) return false;
      toggleFullscreen();
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      game::pauseRunningPlay();  // the controller still goes on to the device input
      return false;
    default:
      return false;
  }
}

}  // namespace app
