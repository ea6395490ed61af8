#pragma once
// The F3 overlay for players and testers: frame time now and its p50 / p95 / p99 over the last
// seconds, and the draw calls of the last frame.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class FrameTimeOverlay {
 public:
  bool visible = false;
  void record(float frameMs, const RenderStats& stats);
  void draw();  // inside an ImGui frame

 private:
  std::vector<float> history_ = std::vector<float>(240, 0.f);
  std::size_t next_ = 0, count_ = 0;
  RenderStats last_;
};

}  // namespace engine
