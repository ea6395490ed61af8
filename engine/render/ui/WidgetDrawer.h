#pragma once
// Draws every visible widget of the live scene through an ImGui draw list, back to front, in the
// theme's look: panels (a dim backdrop and a rounded card round their contents), images (with
// their sprites, tints and fill amounts), plates and figures, sliders, text, and the looks of
// buttons (raised, pressed, not pressable), and last the ring round the focused button. Every
// shape without a picture goes through the untextured pass. Needs an ImGui frame and the
// renderer's textures.
#include <imgui.h>

#include "engine/render/Renderer.h"
#include "engine/render/ui/FlatPass.h"
#include "engine/render/ui/ScreenMapping.h"

namespace engine {

class Button;
class Drawing;
class Figure;
class Image;
class Panel;
class Theme;

class WidgetDrawer {
 public:
  // Needs the ImGui context: it sets how finely ImGui rounds corners and circles.
  WidgetDrawer(Renderer& textures, ImFont* font);
  // Returns the widgets drawn.
  int draw(ImDrawList& list, const ScreenMapping& mapping);

 private:
  void drawPanel(ImDrawList& list, const ScreenMapping& mapping, const Panel& panel, const Rect& rect);
  void drawFocusRing(ImDrawList& list, const ScreenMapping& mapping);
  void drawImage(ImDrawList& list, const ScreenMapping& mapping, const Image& image, const Rect& rect);
  void drawPlate(ImDrawList& list, vec2 a, vec2 b, vec4 face, const Button* button, float scale);
  void drawFigure(ImDrawList& list, const ScreenMapping& mapping, const Figure& figure, const Rect& rect);
  void drawShapes(ImDrawList& list, const ScreenMapping& mapping, const Drawing& drawing);
  ImTextureID textureOf(const std::shared_ptr<Sprite>& sprite);

  Renderer& textures_;
  ImFont* font_;
  FlatPass flat_;
};

}  // namespace engine
