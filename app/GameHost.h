#pragma once
// The composition root: the runtime with its subsystems, the saved state and the content,
// the same for the window, the headless run and the automation driver.
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"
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

  // Starts loading a build index; false with a logged error when it cannot start.
  bool loadScene(int buildIndex);
  bool sceneLoading() const;
  void frame(float realDeltaSeconds) { runtime_->frame(realDeltaSeconds); }
  bool quitRequested() const;

  // The content folder: --content, else the installed one, else the source tree's.
  static std::filesystem::path findContent(const std::filesystem::path& requested);

 private:
  struct Subsystems;
  LaunchOptions options_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<Subsystems> systems_;     // outlive the runtime: components unregister on destroy
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace app
