#include "engine/render/ui/WidgetDrawer.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Figure.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Clamped because tints are multiplied together before they arrive here, and a packed colour holds
// just 0 to 1 for each channel.
ImU32 colour(vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)));
}

ImVec2 im(vec2 v) { return ImVec2(v.x, v.y); }

vec4 shade(vec4 c, float by) { return vec4(vec3(c) * by, c.a); }
vec4 towards(vec4 c, vec4 to, float by) { return glm::mix(c, vec4(vec3(to), c.a), by); }

// Null for a component that is absent and for one that is disabled, so callers make a single test.
template <class G> const G* shown(const SceneObject& o) {
  const G* g = o.getComponent<G>();
  return g && g->enabled() ? g : nullptr;
}

const Button* buttonOn(const SceneObject& o) {
  const Button* b = o.getComponent<Button>();
  return b && b->enabled() ? b : nullptr;
}

// A plate's face in its button's look: greyed and faded while not pressable, darker while held.
vec4 faceLook(vec4 face, const Button* button, const Theme& theme) {
  if (!button) return face;
  if (!button->pressable) {
    const float grey = glm::dot(vec3(face), vec3(0.3f, 0.59f, 0.11f));
    face = towards(face, vec4(grey), theme.plate.disabledGrey);
    face.a *= theme.plate.disabledAlpha;
  } else if (button->held) {
    face = shade(face, theme.plate.pressedShade);
  }
  return face;
}

// How far a button's face stands from its rect's middle, down the screen: a raised face sits up
// by half its lip, a held one sinks by as much. What is drawn on the face moves with it.
float faceShift(const Button* button, float lip) {
  if (!button) return 0.f;
  return button->pressable && button->held ? lip * 0.5f : -lip * 0.5f;
}

// The plate button a label or icon lies on, if any: the nearest button whose own image is a plate.
const Button* plateUnder(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    const Button* b = buttonOn(*p);
    if (!b) continue;
    const Image* image = shown<Image>(*p);
    const Figure* figure = shown<Figure>(*p);
    return (image && !image->sprite) || figure ? b : nullptr;
  }
  return nullptr;
}

bool drawsSomething(const SceneObject& o) {
  return shown<Text>(o) || shown<Image>(o) || shown<Button>(o) || shown<Slider>(o) || shown<Figure>(o) ||
         shown<Drawing>(o);
}

// The rects of what a panel shows, through children that only group others.
void contentRects(const SceneObject& o, std::vector<Rect>& out) {
  for (const SceneObject* child : o.children()) {
    const Widget* w = child->getComponent<Widget>();
    if (!w || !w->visible()) continue;
    if (drawsSomething(*child)) out.push_back(w->rect());
    else contentRects(*child, out);
  }
}

}  // namespace

WidgetDrawer::WidgetDrawer(Renderer& textures, ImFont* font) : textures_(textures), font_(font) {
  // Rounded corners and rings a pixel off the true curve at most: a software rasteriser pays for
  // every thin triangle, and finer curves do not show at the HUD's sizes.
  ImGui::GetStyle().CircleTessellationMaxError = 1.f;
}

ImTextureID WidgetDrawer::textureOf(const std::shared_ptr<Sprite>& sprite) {
  // The renderer's texture is a number; it is widened to a pointer's size before the cast, which
  // ImGui hands back unchanged when drawing.
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(textures_.texture(sprite)));
}

void WidgetDrawer::drawPanel(ImDrawList& list, const ScreenMapping& mapping, const Panel& panel, const Rect& rect) {
  const vec2 a = mapping.toWindow(rect.min), b = mapping.toWindow(rect.max());
  // A panel over the whole reference screen covers the whole window, the bands beside it too.
  const bool fullScreen = rect.min.x <= 0.f && rect.min.y <= 0.f && rect.max().x >= kReferenceWidth &&
                          rect.max().y >= kReferenceHeight;
  const vec2 pa = fullScreen ? glm::min(a, vec2(0.f)) : a, pb = fullScreen ? glm::max(b, mapping.windowSize()) : b;
  if (panel.sprite) {
    flat_.set(list, false, im(pa), im(pb));
    list.AddImage(textureOf(panel.sprite), im(pa), im(pb), ImVec2(0, 0), ImVec2(1, 1), colour(panel.color));
    return;
  }
  if (panel.color.a <= 0.f) return;  // a panel that only holds its widgets
  const Theme& theme = Theme::current();
  flat_.set(list, true, im(pa), im(pb));
  if (!fullScreen) {  // a plate under a readout
    list.AddRectFilled(im(a), im(b), colour(panel.color), theme.plate.radius * mapping.scale);
    return;
  }
  list.AddRectFilled(im(pa), im(pb), colour(panel.color));
  // A rounded card round the panel's contents, so they read over any scene behind.
  std::vector<Rect> rects;
  contentRects(panel.gameObject(), rects);
  if (rects.empty()) return;
  vec2 lo = rects.front().min, hi = rects.front().max();
  for (const Rect& r : rects) lo = glm::min(lo, r.min), hi = glm::max(hi, r.max());
  const float margin = 8.f;
  lo = glm::max(lo - theme.card.padding, vec2(margin));
  hi = glm::min(hi + theme.card.padding, vec2(kReferenceWidth, kReferenceHeight) - margin);
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  const vec2 ca = mapping.toWindow(lo), cb = mapping.toWindow(hi);
  const float radius = theme.card.radius * mapping.scale;
  list.AddRectFilled(im(ca), im(cb), colour(theme.card.colour), radius);
  list.AddRect(im(ca), im(cb), colour(vec4(vec3(theme.palette.khaki), 0.55f)), radius, 0,
               std::max(theme.plate.rim * mapping.scale, 1.f));
}

void WidgetDrawer::drawPlate(ImDrawList& list, vec2 a, vec2 b, vec4 face, const Button* button, float scale) {
  const Theme& theme = Theme::current();
  const vec2 size = b - a;
  const float lip = std::min(theme.plate.lip * scale, size.y * 0.2f);
  const float radius = std::min(theme.plate.radius * scale, std::min(size.x, size.y) * 0.5f);
  face = faceLook(face, button, theme);
  flat_.set(list, true, im(a), im(b));
  vec2 fa = a, fb = b;
  if (button && button->pressable && button->held) {
    fa.y += lip;  // sunk into its lip
  } else if (button) {
    // Only the band the face leaves uncovered: every pixel drawn twice costs.
    list.AddRectFilled(im(vec2(a.x, std::max(b.y - lip - 2.f * radius, a.y + lip))), im(b), colour(shade(face, 0.55f)),
                       radius, ImDrawFlags_RoundCornersBottom);
    fb.y -= lip;
  }
  list.AddRectFilled(im(fa), im(fb), colour(face), radius);
  if (theme.plate.rim > 0.f)
    list.AddRect(im(fa + 0.5f), im(fb - 0.5f), colour(vec4(vec3(towards(face, theme.palette.sand, 0.35f)), face.a * 0.7f)),
                 radius, 0, std::max(theme.plate.rim * scale, 1.f));
}

void WidgetDrawer::drawImage(ImDrawList& list, const ScreenMapping& mapping, const Image& image, const Rect& rect) {
  const Button* button = buttonOn(image.gameObject());
  const float fill = image.fillMethod == FillMethod::None ? 1.f : image.fillAmount();
  vec2 a = mapping.toWindow(rect.min), b = mapping.toWindow(rect.max());
  if (!image.sprite) {
    if (fill <= 0.f) return;
    if (image.fillMethod == FillMethod::Radial) {
      // A gauge: a ring filled clockwise from the top.
      flat_.set(list, true, im(a), im(b));
      const vec2 centre = (a + b) * 0.5f;
      const float outer = std::min(b.x - a.x, b.y - a.y) * 0.5f, width = outer * 0.26f;
      list.PathArcTo(im(centre), outer - width * 0.5f, -kPi * 0.5f, -kPi * 0.5f + fill * 2.f * kPi,
                     std::max(8, int(std::ceil(64.f * fill))));
      list.PathStroke(colour(image.color), ImDrawFlags_None, width);
      return;
    }
    if (image.fillMethod == FillMethod::Horizontal) b.x = a.x + (b.x - a.x) * fill;
    drawPlate(list, a, b, image.color, button, mapping.scale);
    return;
  }
  std::shared_ptr<Sprite> sprite = image.sprite;
  vec4 tint = image.color;
  if (button) {
    tint *= button->tint();
    if (!button->pressable && button->disabledSprite) sprite = button->disabledSprite;
    else if (button->pressable && button->held && button->pressedSprite) sprite = button->pressedSprite;
  }
  if (fill <= 0.f) return;
  const Button* plate = plateUnder(image.gameObject());  // an icon on a plate fades and sinks with it
  if (plate && !plate->pressable) tint.a *= Theme::current().plate.disabledAlpha;
  const float shift = faceShift(plate, Theme::current().plate.lip * mapping.scale);
  a.y += shift, b.y += shift;
  flat_.set(list, false, im(a), im(b));
  const ImTextureID texture = textureOf(sprite);
  if (image.fillMethod != FillMethod::Radial || fill >= 1.f) {
    const float w = image.fillMethod == FillMethod::Horizontal ? fill : 1.f;
    list.AddImage(texture, im(a), ImVec2(a.x + (b.x - a.x) * w, b.y), ImVec2(0, 0), ImVec2(w, 1), colour(tint));
    return;
  }
  // Radial: a fan from the centre, clockwise from the top, each point's uv where it lies.
  const vec2 centre = (a + b) * 0.5f, half = (b - a) * 0.5f;
  const int segments = std::max(2, int(std::ceil(64.f * fill)));
  const ImU32 col = colour(tint);
  list.PushTextureID(texture);
  list.PrimReserve(segments * 3, segments * 3);
  const auto point = [&](float turn) {
    const float angle = turn * 2.f * kPi;
    // Out to the rect's edge along this direction, so a square sprite fills to its corners.
    vec2 d(std::sin(angle), -std::cos(angle));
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

void WidgetDrawer::drawFigure(ImDrawList& list, const ScreenMapping& mapping, const Figure& figure, const Rect& rect) {
  const Theme& theme = Theme::current();
  const Button* button = buttonOn(figure.gameObject());
  const vec2 a = mapping.toWindow(rect.min), b = mapping.toWindow(rect.max());
  if (figure.kind == FigureKind::Plate) return drawPlate(list, a, b, figure.color, button, mapping.scale);
  flat_.set(list, true, im(a), im(b));
  const vec4 body = faceLook(figure.color, button, theme), detail = faceLook(figure.detail, button, theme);
  if (figure.kind == FigureKind::Pedal) {
    // A ribbed pedal; held, it sinks into its lip as a plate does.
    drawPlate(list, a, b, figure.color, button, mapping.scale);
    const float lip = std::min(theme.plate.lip * mapping.scale, (b.y - a.y) * 0.2f);
    const float top = a.y + (button && button->held ? lip : 0.f), bottom = b.y - (button && button->held ? 0.f : lip);
    const int ribs = std::max(3, int(std::lround((bottom - top) / (24.f * mapping.scale))));
    const float pitch = (bottom - top) * 0.8f / float(ribs), inset = (b.x - a.x) * 0.18f;
    for (int i = 0; i < ribs; ++i) {
      const float y = top + (bottom - top) * 0.1f + pitch * (float(i) + 0.5f);
      list.AddRectFilled(ImVec2(a.x + inset, y - pitch * 0.18f), ImVec2(b.x - inset, y + pitch * 0.18f), colour(detail),
                         pitch * 0.18f);
    }
    return;
  }
  // The steering wheel, turned as its object is (its z turn runs anticlockwise on the screen).
  const vec2 centre = (a + b) * 0.5f;
  const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
  const float turn = -glm::radians(figure.gameObject().localEulerAngles().z);
  const float c = std::cos(turn), s = std::sin(turn);
  const auto at = [&](vec2 p) { return im(centre + r * vec2(p.x * c - p.y * s, p.x * s + p.y * c)); };
  const auto bar = [&](vec2 from, vec2 to, float width, vec4 col) {
    const vec2 d = glm::normalize(to - from), n = vec2(-d.y, d.x) * (width * 0.5f);
    list.AddQuadFilled(at(from + n), at(to + n), at(to - n), at(from - n), colour(col));
  };
  for (vec2 spoke : {vec2(-1.f, 0.f), vec2(1.f, 0.f), vec2(0.f, 1.f)}) bar(vec2(0.f), spoke * 0.8f, 0.2f, body);
  // Few segments: on a software rasteriser every thin triangle of a ring costs its setup.
  list.AddCircle(im(centre), r * 0.86f, colour(body), 40, r * 0.2f);
  list.AddCircleFilled(im(centre), r * 0.24f, colour(body), 20);
  list.AddCircle(im(centre), r * 0.17f, colour(detail), 20, std::max(r * 0.04f, 1.f));
  bar(vec2(0.f, -0.97f), vec2(0.f, -0.75f), 0.1f, faceLook(theme.palette.amber, button, theme));  // the top mark shows the turn
}

void WidgetDrawer::drawShapes(ImDrawList& list, const ScreenMapping& mapping, const Drawing& drawing) {
  for (const Drawing::Shape& shape : drawing.shapes) {
    std::vector<ImVec2> points;
    vec2 lo(FLT_MAX), hi(-FLT_MAX);
    for (vec2 p : shape.points) {
      const vec2 w = mapping.toWindow(drawing.toScreen(p));
      points.push_back(im(w));
      lo = glm::min(lo, w), hi = glm::max(hi, w);
    }
    if (points.size() < 2) continue;
    const float reach = shape.lineWidth * mapping.scale;
    flat_.set(list, true, im(lo - reach), im(hi + reach));
    const ImU32 col = colour(shape.color * drawing.tint);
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
  const float gap = 5.f * mapping.scale, thickness = std::max(3.f * mapping.scale, 2.f);
  const vec2 a = mapping.toWindow(r.min) - gap, z = mapping.toWindow(r.max()) + gap;
  flat_.set(list, true, im(a - thickness), im(z + thickness));
  list.AddRect(im(a), im(z), colour(Theme::current().palette.amber), (Theme::current().plate.radius + 5.f) * mapping.scale,
               0, thickness);
}

int WidgetDrawer::draw(ImDrawList& list, const ScreenMapping& mapping) {
  // Thick lines as geometry, not from the font atlas: the untextured pass has no atlas to read.
  list.Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
  const Theme& theme = Theme::current();
  flat_.begin(list);
  int drawn = 0;
  for (Widget* w : visibleWidgets()) {
    const SceneObject& o = w->gameObject();
    const Rect rect = w->rect();
    const vec2 a = mapping.toWindow(rect.min), b = mapping.toWindow(rect.max());
    if (const Panel* p = shown<Panel>(o)) drawPanel(list, mapping, *p, rect);
    if (const Image* image = shown<Image>(o)) drawImage(list, mapping, *image, rect);
    if (const Figure* f = shown<Figure>(o)) drawFigure(list, mapping, *f, rect);
    if (const Drawing* d = shown<Drawing>(o)) drawShapes(list, mapping, *d);
    if (const Slider* s = shown<Slider>(o)) {
      const float radius = std::min(b.y - a.y, b.x - a.x) * 0.5f;
      flat_.set(list, true, im(a), im(b));
      list.AddRectFilled(im(a), im(b), colour(s->backgroundColor), radius);
      if (s->value() > 0.f)
        list.AddRectFilled(im(a), ImVec2(a.x + (b.x - a.x) * s->value(), b.y), colour(s->fillColor), radius);
    }
    if (const Text* t = shown<Text>(o); t && !t->text.empty() && font_) {
      const float size = t->fontSize * mapping.scale;
      const float wrap = b.x - a.x;
      const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, t->text.c_str());
      float x = a.x;
      if (t->alignment == TextAlignment::Center) x = (a.x + b.x - extent.x) * 0.5f;
      if (t->alignment == TextAlignment::Right) x = b.x - extent.x;
      const Button* plate = plateUnder(o);
      const float y = (a.y + b.y - extent.y) * 0.5f + faceShift(plate, theme.plate.lip * mapping.scale);
      vec4 c = t->color;
      if (const Button* btn = o.getComponentInParent<Button>(); btn && !btn->pressable) c.a *= theme.plate.disabledAlpha;
      flat_.set(list, false, ImVec2(x, y), ImVec2(x + extent.x, y + extent.y));
      list.AddText(font_, size, ImVec2(std::round(x), std::round(y)), colour(c), t->text.c_str(), nullptr, wrap);
    }
    ++drawn;
  }
  drawFocusRing(list, mapping);
  flat_.end(list);
  return drawn;
}

}  // namespace engine
