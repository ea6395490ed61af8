#pragma once
// Plays a record back through the same ways in: each frame of its recorded length, its button
// presses at the same moments, and each physics step's input held for the truck to read.
#include "engine/core/System.h"
#include "tools/autopilot/PlayRecord.h"

namespace app {
class GameHost;
}

namespace tools {

class PlayReplayer : public engine::System {
 public:
  explicit PlayReplayer(const PlayRecord& record) : record_(record) {}
  ~PlayReplayer() override;
  PlayReplayer(const PlayReplayer&) = delete;
  PlayReplayer& operator=(const PlayReplayer&) = delete;

  // Every recorded frame, one host frame each; false when a recorded press found no button.
  bool run(app::GameHost& host);

  void beginFrame() override;
  void fixedStep(float dt) override;
  void lateFrame() override;

 private:
  void press(const std::string& path);
  const PlayRecord& record_;
  std::size_t frame_ = 0, step_ = 0;
  bool allPressed_ = true;
};

}  // namespace tools
