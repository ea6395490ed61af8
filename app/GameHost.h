#pragma once
// The composition root: the runtime with its subsystems, the saved state and the content,
// the same for the window, the headless run and the automation driver.
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneLoad.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

class GameHost {
 public:
  explicit GameHost(const LaunchOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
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
  // The content folder: --content, else the installed one, else the source tree's.
  static std::filesystem::path findContent(const std::filesystem::path& requested);

 private:
  struct Subsystems;
  LaunchOptions options_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<Subsystems> systems_;     // outlive the runtime: components unregister on destroy
  std::unique_ptr<engine::Runtime> runtime_;
  std::shared_ptr<engine::SceneLoad> load_;
  bool waitForLoads_ = false;
  bool sceneStarting_ = false;
};

}  // namespace app
