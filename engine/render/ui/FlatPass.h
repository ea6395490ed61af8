#pragma once
// Untextured drawing inside an ImGui draw list. While it is on, the list's commands go through a
// program that only blends vertex colours, fetching no texel: on a software rasteriser a textured,
// blended pixel costs about ten times an untextured one, and the plates, cards and the HUD's wheel
// and pedals cover much of the screen. Icons and text switch it off again.
#include <imgui.h>

#include <memory>

namespace engine {

class GpuProgram;

class FlatPass {
 public:
  FlatPass();
  ~FlatPass();
  FlatPass(const FlatPass&) = delete;
  FlatPass& operator=(const FlatPass&) = delete;

  // Switches the list's following commands to untextured or back; adds a command only on a change.
  void set(ImDrawList& list, bool flat);

 private:
  static void useFlat(const ImDrawList* list, const ImDrawCmd* command);

  bool flat_ = false;
  std::unique_ptr<GpuProgram> program_;  // built at its first use, inside ImGui's rendering
};

}  // namespace engine
