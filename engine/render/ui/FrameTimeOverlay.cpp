/*
 * Keeps recent frame times in a ring and draws them as figures and a graph. record() overwrites
 * the oldest slot and keeps the latest counters; draw() sorts a copy for the percentiles, leaving
 * the ring in order.
 */
#include "engine/render/ui/FrameTimeOverlay.h"

#include <algorithm>
#include <imgui.h>

namespace engine {

void FrameTimeOverlay::record(float frameMs, const RenderStats& stats) {
  history_[next_] = frameMs;
  next_ = (next_ + 1) % history_.size();
  count_ = std::min(count_ + 1, history_.size());
  last_ = stats;
}

void FrameTimeOverlay::draw() {
  if (!visible || count_ == 0) return;
  // Until the ring has filled, the slots past count_ hold zeros that would pull the percentiles
  // down.
  std::vector<float> sorted(history_.begin(), history_.begin() + std::ptrdiff_t(count_));
  std::sort(sorted.begin(), sorted.end());
  // With 240 samples p50 is entry 120 and p99 entry 237.
  const auto pct = [&](float p) { return sorted[std::min(sorted.size() - 1, std::size_t(p * float(sorted.size())))]; };
  ImGui::SetNextWindowPos(ImVec2(8, 8));
  ImGui::SetNextWindowBgAlpha(0.55f);
  ImGui::Begin("frame time", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  // The newest sample lies just before next_; adding the size first keeps the unsigned sum from
  // wrapping at 0.
  const float now = history_[(next_ + history_.size() - 1) % history_.size()];
  ImGui::Text("frame %.2f ms   p50 %.2f  p95 %.2f  p99 %.2f", now, pct(0.5f), pct(0.95f), pct(0.99f));
  ImGui::Text("draw calls %d   objects %d   triangles %d", last_.drawCalls, last_.objectsDrawn, last_.triangles);
  // Starting at next_ puts the oldest sample on the left once the ring is full.
  ImGui::PlotLines("##ms", history_.data(), int(history_.size()), int(next_), nullptr, 0.f, 33.f, ImVec2(320, 48));
  ImGui::End();
}

}  // namespace engine
