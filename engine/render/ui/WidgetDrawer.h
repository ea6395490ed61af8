#pragma once
// Draws every visible widget of the live scene through an ImGui draw list, back to front:
// panels, images (with their sprites, tints and fill amounts), sliders, text, and the looks of
// buttons (normal, held, not pressable), and last the ring round the focused button. Needs an
// ImGui frame and the renderer's textures.
#include <imgui.h>

#include "engine/render/Renderer.h"
#include "engine/render/ui/ScreenMapping.h"

namespace engine {

class Drawing;
class Image;

class WidgetDrawer {
 public:
  WidgetDrawer(Renderer& textures, ImFont* font) : textures_(textures), font_(font) {}
  // Returns the widgets drawn.
  int draw(ImDrawList& list, const ScreenMapping& mapping);

 private:
  void drawFocusRing(ImDrawList& list, const ScreenMapping& mapping);
  void drawImage(ImDrawList& list, const ScreenMapping& mapping, const Image& image, const Rect& rect);
  void drawShapes(ImDrawList& list, const ScreenMapping& mapping, const Drawing& drawing);
  ImTextureID textureOf(const std::shared_ptr<Sprite>& sprite);

  Renderer& textures_;
  ImFont* font_;
};

}  // namespace engine
