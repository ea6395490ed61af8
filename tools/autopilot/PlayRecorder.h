#pragma once
// Writes down a play as it happens: each frame's length, every on-screen button pressed (by
// the player or the autopilot) and the driving input each physics step read.
#include "engine/core/System.h"
#include "tools/autopilot/PlayRecord.h"
#include "tools/autopilot/PlayReport.h"

namespace tools {

class PlayRecorder : public engine::System {
 public:
  PlayRecorder(std::uint64_t seed, int level, int truck);
  ~PlayRecorder() override;
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // The play's end goes into the record; then it is complete.
  void end(const PlayReport& report);
  const PlayRecord& record() const { return record_; }

  void beginFrame() override;
  void fixedStep(float dt) override;
  void lateFrame() override;
  void endFrame() override { inFrame_ = false; }

 private:
  PlayRecord record_;
  std::vector<std::string> pressedBetween_;
  bool inFrame_ = false;
};

// A play that was not the autopilot's: its end read off the scene as it stands, then the file
// written. 0, or 1 with the reason on standard error.
int saveRecording(PlayRecorder& recorder, const std::filesystem::path& file);

}  // namespace tools
