#pragma once
// Untextured drawing inside an ImGui draw list. Flat shapes go through a program that only blends
// vertex colours, fetching no texel: plates, cards and the HUD's wheel and pedals cover much of the
// screen. Icons and text keep ImGui's textured program. Every switch between the two costs a draw
// call and a program change, so the widgets are sorted into layers: in each, the flat shapes are
// drawn first, then the textured ones over them; a flat shape that would fall on a textured one
// already in the layer starts the next layer, so what is drawn later still shows on top.
#include <imgui.h>

#include <memory>
#include <vector>

namespace engine {

class GpuProgram;

class FlatPass {
 public:
  FlatPass();
  ~FlatPass();
  FlatPass(const FlatPass&) = delete;
  FlatPass& operator=(const FlatPass&) = delete;

  void begin(ImDrawList& list);
  // What is drawn next, over the window rect from `min` to `max`: flat or textured.
  void set(ImDrawList& list, bool flat, ImVec2 min, ImVec2 max);
  void end(ImDrawList& list);

 private:
  static void useFlat(const ImDrawList* list, const ImDrawCmd* command);
  void nextLayer(ImDrawList& list);

  ImDrawListSplitter layer_;  // channel 0 the flat shapes, channel 1 the textured ones
  bool flatStarted_ = false;  // the layer's flat channel has switched to our program
  std::vector<ImVec4> textured_;  // the rects of the layer's textured pieces
  std::unique_ptr<GpuProgram> program_;  // built at its first use, inside ImGui's rendering
};

}  // namespace engine
