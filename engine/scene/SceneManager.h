#pragma once
// Loads the scenes of the build list. An asynchronous load reads and parses on a worker thread
// (files only, never the live scene) while the live scene keeps running; at the end of the frame
// in which parsing is done, the main thread builds the new scene and swaps it in: its objects get
// Awake and OnEnable at the swap, Start and Update in the next frame. Each swap records a "scene"
// event. A later load supersedes one under way: the earlier ends failed and never swaps in.
// The time scale is left as it is; the game sets it at scene start. The context keeps the
// manager among its subsystems (Context::make): a load swaps in from its endFrame.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/System.h"
#include "engine/scene/SceneLoad.h"

namespace engine {

class SceneManager : public System {
 public:
  SceneManager() = default;
  ~SceneManager() override;  // stops and joins the workers
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Never null. A bad build index or an unreadable build list gives a load that has failed.
  std::shared_ptr<SceneLoad> loadAsync(int buildIndex);
  // Reads, builds and swaps in at once, between frames (start-up, tools, tests). On failure the
  // live scene stays and the reason goes to `error`, or to the log when `error` is null.
  bool loadNow(int buildIndex, std::string* error = nullptr);
  // The load under way, or null.
  const std::shared_ptr<SceneLoad>& pending() const { return pending_; }
  // How many scenes have swapped in so far: a change across a frame means a scene is in whose
  // objects have not had their Start yet.
  int swapCount() const { return swaps_; }

  void endFrame() override;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<SceneLoad> load;
  };
  void supersede(int buildIndex);
  bool swapIn(SceneFile& scene, int buildIndex, std::string* error);
  void joinFinished();

  std::shared_ptr<SceneLoad> pending_;
  std::vector<Worker> workers_;
  int swaps_ = 0;
};

}  // namespace engine
