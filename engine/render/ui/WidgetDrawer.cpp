/*
 * Walks the visible widgets in the order given and adds their shapes to one ImGui draw list, where
 * later shapes cover earlier ones. draw() takes each widget's rect to window pixels through the
 * mapping and draws the enabled components of its object in a fixed order, from panel to text.
 * Images and drawings have helpers of their own, and the focus ring follows after the loop so that
 * no widget hides it. Lengths such as font sizes and line widths are multiplied by the mapping's
 * scale, as positions alone pass through toWindow().
 */
#include "engine/render/ui/WidgetDrawer.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Clamped because tints are multiplied together before they arrive here, and a packed colour holds
// just 0 to 1 for each channel.
ImU32 colour(vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)));
}

ImVec2 im(vec2 v) { return ImVec2(v.x, v.y); }

constexpr vec4 kFocusRing{1.f, 0.85f, 0.2f, 1.f};

// Null for a component that is absent and for one that is disabled, so callers make a single test.
template <class G> const G* shown(const SceneObject& o) {
  const G* g = o.getComponent<G>();
  return g && g->enabled() ? g : nullptr;
}

}  // namespace

ImTextureID WidgetDrawer::textureOf(const std::shared_ptr<Sprite>& sprite) {
  // The renderer's texture is a number; it is widened to a pointer's size before the cast, which
  // ImGui hands back unchanged when drawing.
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(textures_.texture(sprite)));
}

void WidgetDrawer::drawImage(ImDrawList& list, const ScreenMapping& mapping, const Image& image, const Rect& rect) {
  std::shared_ptr<Sprite> sprite = image.sprite;
  vec4 tint = image.color;
  // A button on the same object changes the image's look. Its tint applies in every state, while a
  // sprite is swapped only if the button has one for that state; otherwise the image's own stays.
  if (const Button* b = image.gameObject().getComponent<Button>(); b && b->enabled()) {
    tint *= b->tint();
    if (!b->pressable && b->disabledSprite) sprite = b->disabledSprite;
    else if (b->pressable && b->held && b->pressedSprite) sprite = b->pressedSprite;
  }
  const ImTextureID texture = textureOf(sprite);
  const vec2 a = mapping.toWindow(rect.min), b = mapping.toWindow(rect.max());
  const float fill = image.fillMethod == FillMethod::None ? 1.f : image.fillAmount();
  if (fill <= 0.f) return;
  // A full radial fill is a plain rectangle, so it takes this cheaper path too.
  if (image.fillMethod != FillMethod::Radial || fill >= 1.f) {
    // The width and the texture's right edge shrink together: a fill of 0.25 shows the left
    // quarter of the sprite, not the whole sprite squeezed.
    const float w = image.fillMethod == FillMethod::Horizontal ? fill : 1.f;
    list.AddImage(texture, im(a), ImVec2(a.x + (b.x - a.x) * w, b.y), ImVec2(0, 0), ImVec2(w, 1), colour(tint));
    return;
  }
  // Radial: a fan from the centre, clockwise from the top, each point's uv where it lies.
  const vec2 centre = (a + b) * 0.5f, half = (b - a) * 0.5f;
  // A full turn would have 64 triangles, so a quarter has 16; small fills still get 2.
  const int segments = std::max(2, int(std::ceil(64.f * fill)));
  const ImU32 col = colour(tint);
  list.PushTextureID(texture);
  // The reserved counts must match what the loop writes: three vertices a triangle, with one index
  // for each. The texture is pushed first because these raw triangles use the list's current one.
  list.PrimReserve(segments * 3, segments * 3);
  const auto point = [&](float turn) {
    const float angle = turn * 2.f * std::numbers::pi_v<float>;
    // Out to the rect's edge along this direction, so a square sprite fills to its corners.
    vec2 d(std::sin(angle), -std::cos(angle));
    // Dividing by the larger part stretches the direction to a square's edge: an eighth of a turn,
    // (0.71, -0.71), becomes (1, -1), the top right corner.
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return centre + d * half;
  };
  const auto uv = [&](vec2 p) { return ImVec2((p.x - a.x) / (b.x - a.x), (p.y - a.y) / (b.y - a.y)); };
  for (int i = 0; i < segments; ++i) {
    const vec2 p0 = point(fill * float(i) / float(segments)), p1 = point(fill * float(i + 1) / float(segments));
    list.PrimVtx(im(centre), ImVec2(0.5f, 0.5f), col);
    list.PrimVtx(im(p0), uv(p0), col);
    list.PrimVtx(im(p1), uv(p1), col);
  }
  list.PopTextureID();
}

void WidgetDrawer::drawShapes(ImDrawList& list, const ScreenMapping& mapping, const Drawing& drawing) {
  for (const Drawing::Shape& shape : drawing.shapes) {
    std::vector<ImVec2> points;
    // Two steps: from the drawing's own space to the reference screen, then to the window.
    for (vec2 p : shape.points) points.push_back(im(mapping.toWindow(drawing.toScreen(p))));
    if (points.size() < 2) continue;
    const ImU32 col = colour(shape.color * drawing.tint);
    // A line width above zero draws an open outline; otherwise the shape is filled, which ImGui
    // does correctly for convex shapes only.
    if (shape.lineWidth > 0.f)
      list.AddPolyline(points.data(), int(points.size()), col, ImDrawFlags_None, shape.lineWidth * mapping.scale);
    else
      list.AddConvexPolyFilled(points.data(), int(points.size()), col);
  }
}

void WidgetDrawer::drawFocusRing(ImDrawList& list, const ScreenMapping& mapping) {
  Focus::refresh();
  const Button* b = Focus::ringShown() ? Focus::focused() : nullptr;
  const Widget* w = b ? b->gameObject().getComponent<Widget>() : nullptr;
  if (!w || !w->visible()) return;
  // A bright band just outside the button, over whatever is drawn there: it must read on any panel.
  const Rect r = w->rect();
  // The ring's thickness never falls below 2 window pixels: at a scale of 0.5 it would be 1.5 and
  // hard to see.
  const float gap = 5.f * mapping.scale, thickness = std::max(3.f * mapping.scale, 2.f);
  const vec2 a = mapping.toWindow(r.min) - gap, z = mapping.toWindow(r.max()) + gap;
  list.AddRect(im(a), im(z), colour(kFocusRing), 8.f * mapping.scale, 0, thickness);
}

int WidgetDrawer::draw(ImDrawList& list, const ScreenMapping& mapping) {
  int drawn = 0;
  for (Widget* w : visibleWidgets()) {
    const SceneObject& o = w->gameObject();
    const Rect rect = w->rect();
    const vec2 a = mapping.toWindow(rect.min), b = mapping.toWindow(rect.max());
    if (const Panel* p = shown<Panel>(o)) {
      // A panel over the whole reference screen covers the whole window, the bands beside it too.
      const bool fullScreen = rect.min.x <= 0.f && rect.min.y <= 0.f && rect.max().x >= kReferenceWidth &&
                              rect.max().y >= kReferenceHeight;
      // In a 1600 by 720 window the reference screen starts at x 160 and ends at 1440; a full
      // panel is widened to run from 0 to 1600.
      const vec2 pa = fullScreen ? glm::min(a, vec2(0.f)) : a, pb = fullScreen ? glm::max(b, mapping.windowSize()) : b;
      if (p->sprite)
        list.AddImage(textureOf(p->sprite), im(pa), im(pb), ImVec2(0, 0), ImVec2(1, 1), colour(p->color));
      else
        list.AddRectFilled(im(pa), im(pb), colour(p->color));
    }
    if (const Image* image = shown<Image>(o)) drawImage(list, mapping, *image, rect);
    if (const Drawing* d = shown<Drawing>(o)) drawShapes(list, mapping, *d);
    if (const Slider* s = shown<Slider>(o)) {
      // Half the shorter side, which gives the bar round ends.
      const float radius = std::min(b.y - a.y, b.x - a.x) * 0.5f;
      list.AddRectFilled(im(a), im(b), colour(s->backgroundColor), radius);
      if (s->value() > 0.f)
        list.AddRectFilled(im(a), ImVec2(a.x + (b.x - a.x) * s->value(), b.y), colour(s->fillColor), radius);
    }
    if (const Text* t = shown<Text>(o); t && !t->text.empty() && font_) {
      const float size = t->fontSize * mapping.scale;
      const float wrap = b.x - a.x;
      // Measured with the same wrap width as it is drawn with, so text of several lines is centred
      // by its full height.
      const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, t->text.c_str());
      float x = a.x;
      if (t->alignment == TextAlignment::Center) x = (a.x + b.x - extent.x) * 0.5f;
      if (t->alignment == TextAlignment::Right) x = b.x - extent.x;
      const float y = (a.y + b.y - extent.y) * 0.5f;
      vec4 c = t->color;
      // The button may sit on a parent, as with a label inside it, so the search goes upwards. The
      // label fades to 60% of its own alpha.
      if (const Button* btn = o.getComponentInParent<Button>(); btn && !btn->pressable) c.a *= 0.6f;
      // Whole pixels keep the glyphs sharp.
      list.AddText(font_, size, ImVec2(std::round(x), std::round(y)), colour(c), t->text.c_str(), nullptr, wrap);
    }
    // Counts the widget even if none of its components drew anything.
    ++drawn;
  }
  drawFocusRing(list, mapping);
  return drawn;
}

}  // namespace engine
