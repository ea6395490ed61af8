#pragma once
// The composition root: the one context, filled with the runtime's subsystems, the saved state
// and the content, the same for the window, the headless run and the automation driver.
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneLoad.h"

namespace app {

class GameHost {
 public:
  explicit GameHost(const LaunchOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Context& context() { return *context_; }
  engine::Runtime& runtime() { return context_->runtime(); }
  const LaunchOptions& options() const { return options_; }

  // Starts loading a build index in the background (never null; failed() tells a refusal).
  std::shared_ptr<engine::SceneLoad> loadScene(int buildIndex);
  bool sceneLoading() const;
  void frame(float realDeltaSeconds);
  // A scene swapped in at the end of the last frame: nothing of it has started, so it is not drawn.
  bool sceneStarting() const { return sceneStarting_; }
  // The driver's and headless runs' loads: each frame first waits for a scene being read, so
  // the same requests swap a scene in at the same frame on any machine.
  void setWaitForLoads(bool wait) { waitForLoads_ = wait; }
  bool quitRequested() const;

  static void registerTypes();
  // What a scene's components reach for as they wake, for a scene loaded to be checked, not
  // played (validation): the built-in and model meshes, physics, navigation that bakes nothing,
  // silent audio.
  static void prepareToCheck(engine::Context& context);
  // The content folder: --content, else the installed one, else the source tree's.
  static std::filesystem::path findContent(const std::filesystem::path& requested);

 private:
  LaunchOptions options_;
  std::unique_ptr<engine::Context> context_;
  std::shared_ptr<engine::SceneLoad> load_;
  bool waitForLoads_ = false;
  bool sceneStarting_ = false;
};

}  // namespace app
