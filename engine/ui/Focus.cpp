#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

struct State {
  Handle<Button> focused;
  Handle<Button> before;             // the focus before the last time it went: a panel's back way
  std::vector<Handle<Button>> seen;  // what was focusable at the last refresh
  vec2 lastCentre{kReferenceWidth / 2.f, kReferenceHeight / 2.f};
  bool ring = false;
  int stickX = 0, stickY = 0;  // the left stick's last direction, so one push is one move
};
// The context's: a new game starts with nothing in focus.
State& state() { return context().get<State>(); }

vec2 centreOf(const Button& b) { return Widget::rectOf(&b.gameObject()).center(); }

// The carousel whose slides include this button's object, if any.
Carousel* carouselOf(const Button& b) {
  const SceneObject* parent = b.gameObject().parent();
  if (!parent) return nullptr;
  for (Carousel* c : Carousel::enabledInSceneOrder())
    if ((c->content ? c->content.get() : &c->gameObject()) == parent) return c;
  return nullptr;
}

std::vector<SceneObject*> slidesOf(const SceneObject& content) {
  std::vector<SceneObject*> out;
  for (SceneObject* child : content.children())
    if (child->getComponent<Widget>()) out.push_back(child);
  return out;
}

// Under the pointer at its centre, on the screen, shown. A carousel's slide may hold the focus
// while locked, so the focus can walk the row over it.
template <class ButtonAt> bool showsAtCentre(const Button& b, const ButtonAt& buttonAtPoint) {
  const Widget* w = b.gameObject().getComponent<Widget>();
  if (!w || !w->visible() || !b.enabled() || b.holdOnly()) return false;
  const vec2 c = w->rect().center();
  return screenRect().contains(c) && buttonAtPoint(c) == &b;
}
bool showsAtCentre(const Button& b) {
  return showsAtCentre(b, [](vec2 c) { return buttonAt(c); });
}

std::vector<Button*> focusableButtons() {
  std::vector<Button*> out;
  const std::vector<Widget*> drawn = visibleWidgets();
  const TapTargets targets(drawn);
  for (Widget* w : drawn) {
    Button* b = w->gameObject().getComponent<Button>();
    if (!b || !showsAtCentre(*b, [&](vec2 c) { return targets.at(c); })) continue;
    if (const Shortcut* s = b->gameObject().getComponent<Shortcut>(); s && s->enabled() && !s->inFocusOrder) continue;
    if (b->pressable || carouselOf(*b)) out.push_back(b);
  }
  return out;
}

bool holds(const std::vector<Handle<Button>>& list, const Button* b) {
  return std::find(list.begin(), list.end(), Handle<Button>(b)) != list.end();
}

Button* nearest(const std::vector<Button*>& among, vec2 from) {
  Button* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (Button* b : among)
    if (const float d = glm::distance(centreOf(*b), from); d < bestDistance) {
      best = b;
      bestDistance = d;
    }
  return best;
}

// Along a direction: the nearest button within 45 degrees of it, sideways distance counting
// double, so the focus keeps to its row or column; failing one, the nearest anywhere that way.
Button* toward(const std::vector<Button*>& among, const Button& from, vec2 way) {
  const vec2 start = centreOf(from);
  Button* best = nullptr;
  bool bestInCone = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : among) {
    if (b == &from) continue;
    const vec2 d = centreOf(*b) - start;
    const float along = glm::dot(d, way), aside = std::abs(way.x * d.y - way.y * d.x);
    if (along <= 1.f) continue;
    const bool inCone = aside <= along;
    const float score = along + 2.f * aside;
    if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = b;
      bestInCone = inCone;
      bestScore = score;
    }
  }
  return best;
}

// In reading order: top to bottom by rows of 16 reference pixels, left to right in a row.
Button* inReadingOrder(std::vector<Button*> among, const Button& from, int by) {
  const auto key = [](const Button* b) {
    const vec2 c = centreOf(*b);
    return std::pair(std::lround(c.y / 16.f), c.x);
  };
  std::stable_sort(among.begin(), among.end(), [&](Button* a, Button* b) { return key(a) < key(b); });
  const auto at = std::find(among.begin(), among.end(), &from);
  if (at == among.end()) return among.empty() ? nullptr : among.front();
  const int n = int(among.size()), i = int(at - among.begin());
  return among[std::size_t(((i + by) % n + n) % n)];
}

// Left or right on a carousel's slide: the row moves so the next slide sits in the middle, and
// the focus goes with it. False at either end of the row.
bool stepCarousel(const Button& from, int by) {
  Carousel* carousel = carouselOf(from);
  if (!carousel) return false;
  const SceneObject& content = carousel->content ? *carousel->content : carousel->gameObject();
  const std::vector<SceneObject*> row = slidesOf(content);
  const auto at = std::find(row.begin(), row.end(), &from.gameObject());
  const long to = long(at - row.begin()) + by;
  if (at == row.end() || to < 0 || to >= long(row.size())) return false;
  Button* next = row[std::size_t(to)]->getComponent<Button>();
  if (!next) return false;
  carousel->target = float(to) * carousel->step();
  carousel->moving = true;
  state().focused = next;  // it may still be outside the band: the move brings it in
  return true;
}

bool carouselMoving(const Button& b) {
  const Carousel* c = carouselOf(b);
  return c && c->moving;
}

// A row of slides opening: the one in the middle, not the first that shows.
Button* middleSlide(const std::vector<Button*>& among, Button* first) {
  const Carousel* carousel = carouselOf(*first);
  if (!carousel) return first;
  const SceneObject& content = carousel->content ? *carousel->content : carousel->gameObject();
  std::vector<Button*> row;
  for (Button* b : among)
    if (b->gameObject().parent() == &content) row.push_back(b);
  Button* middle = nearest(row, Widget::rectOf(&content).center());
  return middle ? middle : first;
}

}  // namespace

void Focus::refresh() {
  const std::vector<Button*> now = focusableButtons();
  Button* current = state().focused.get();
  const bool kept = current && (std::find(now.begin(), now.end(), current) != now.end() || carouselMoving(*current));
  if (!kept) {
    Button* firstNew = nullptr;
    for (Button* b : now)
      if (!holds(state().seen, b)) {
        firstNew = b;
        break;
      }
    // Back on the button the focus had before, when a panel over it closed; else a newly opened
    // panel's first button; a slide that scrolled away gives way to the row's middle one; else
    // the nearest one left where the focus was.
    Button* before = state().before.get();
    state().before = current;
    if (before && std::find(now.begin(), now.end(), before) != now.end()) current = before;
    else if (firstNew) current = middleSlide(now, firstNew);
    else if (current && carouselOf(*current)) current = middleSlide(now, current);
    else current = nearest(now, state().lastCentre);
    if (current && std::find(now.begin(), now.end(), current) == now.end()) current = nearest(now, state().lastCentre);
    state().focused = current;
  }
  state().seen.assign(now.begin(), now.end());
  if (current) state().lastCentre = centreOf(*current);
}

Button* Focus::focused() { return state().focused.get(); }

void Focus::set(Button* button) {
  state().focused = button;
  if (button) state().lastCentre = centreOf(*button);
}

void Focus::move(Move way) {
  state().ring = true;
  refresh();
  const std::vector<Button*> now = focusableButtons();
  Button* from = focused();
  if (!from) return set(now.empty() ? nullptr : now.front());
  Button* to = nullptr;
  switch (way) {
    case Move::Up: to = toward(now, *from, vec2(0.f, -1.f)); break;
    case Move::Down: to = toward(now, *from, vec2(0.f, 1.f)); break;
    case Move::Left:
      if (stepCarousel(*from, -1)) return;
      to = toward(now, *from, vec2(-1.f, 0.f));
      break;
    case Move::Right:
      if (stepCarousel(*from, 1)) return;
      to = toward(now, *from, vec2(1.f, 0.f));
      break;
    case Move::Next: to = inReadingOrder(now, *from, 1); break;
    case Move::Previous: to = inReadingOrder(now, *from, -1); break;
  }
  if (to) set(to);
}

bool Focus::pressFocused() {
  state().ring = true;
  refresh();
  Button* b = focused();
  return b && showsAtCentre(*b) && b->press();
}

bool Focus::ringShown() { return state().ring; }
void Focus::pointerUsed() { state().ring = false; }

bool Focus::reachable(const Button& button) { return button.pressable && showsAtCentre(button); }

void Focus::frame() {
  if (!hasContext()) return;
  refresh();
  struct Way {
    Move move;
    const char* key;
    const char* pad;
  };
  static constexpr Way kWays[] = {{Move::Up, "up", "pad.dpup"},         {Move::Down, "down", "pad.dpdown"},
                                  {Move::Left, "left", "pad.dpleft"},   {Move::Right, "right", "pad.dpright"},
                                  {Move::Next, "tab", nullptr},         {Move::Previous, "backtab", nullptr}};
  for (const Way& w : kWays)
    if (Input::keyDown(w.key) || (w.pad && Input::keyDown(w.pad))) move(w.move);
  // The stick moves once a push past half way, and again only after it came back near the middle.
  const auto direction = [](float v, int was) { return v > 0.5f ? 1 : v < -0.5f ? -1 : std::abs(v) < 0.3f ? 0 : was; };
  const int x = direction(Input::padAxis("leftx"), state().stickX), y = direction(Input::padAxis("lefty"), state().stickY);
  if (x != state().stickX && x != 0) move(x > 0 ? Move::Right : Move::Left);
  if (y != state().stickY && y != 0) move(y > 0 ? Move::Down : Move::Up);
  state().stickX = x;
  state().stickY = y;
  if (Input::keyDown("enter") || Input::keyDown("pad.a")) pressFocused();
  Shortcut::pressDown();
}

}  // namespace engine
