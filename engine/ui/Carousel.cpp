#include "engine/ui/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EnabledList.h"
#include "engine/ui/Widget.h"

namespace engine {

// NaN fails the comparison and becomes 0, so it cannot spread into the slide positions.
void Carousel::setScrollPosition(float position) { scroll_ = position >= 0.f ? clamp01(position) : 0.f; }

// Does not look at whether a child is active, so slides that layout has switched off still count
// and can return.
std::vector<SceneObject*> Carousel::slides() const {
  const SceneObject& parent = content ? *content : gameObject();
  std::vector<SceneObject*> out;
  for (SceneObject* child : parent.children())
    if (child->getComponent<Widget>()) out.push_back(child);
  return out;
}

int Carousel::slideCount() const { return int(slides().size()); }

// Five slides give 0.25. With fewer than two there is nothing to scroll, and 0 avoids a division
// by zero.
float Carousel::step() const {
  const int n = slideCount();
  return n > 1 ? 1.f / float(n - 1) : 0.f;
}

int Carousel::nearestSlide() const {
  const int n = slideCount();
  // With five slides, a scroll of 0.6 is 2.4 slides along and gives slide 2.
  return n > 1 ? int(std::lround(scroll_ * float(n - 1))) : 0;
}

void Carousel::Next() {
  // Counts from the present scroll, which may lie between slides: with five slides and a scroll of
  // 0.1 the target is 0.35, and Update then settles on the nearest slide, at 0.25.
  target = clamp01(scroll_ + step());
  moving = true;
}

void Carousel::Previous() {
  target = clamp01(scroll_ - step());
  moving = true;
}

void Carousel::beginDrag() {
  if (!isActiveAndEnabled()) return;
  // A drag takes over from a move under way, which would otherwise keep pulling the row.
  moving = false;
  dragging_ = true;
}

void Carousel::drag(float deltaPixels) {
  const int n = slideCount();
  if (!dragging_ || !isActiveAndEnabled() || n < 2 || slideSpacing <= 0.f) return;
  // One spacing of finger travel is one slide: with five slides 200 apart, dragging 200 pixels
  // left adds 0.25.
  setScrollPosition(scroll_ - deltaPixels / (float(n - 1) * slideSpacing));
  layout();
}

void Carousel::endDrag() { dragging_ = false; }

void Carousel::Update() {
  if (moving) {
    setScrollPosition(scroll_ + (target - scroll_) * transitionFactor);
    // Within half a pixel of where it can go, the move has ended: it rests on a slide, not between two.
    const float reachable = target >= 0.f ? clamp01(target) : 0.f;
    // Measured to the clamped target, because the field can be set outside 0 to 1 and the distance
    // to such a value would never close.
    const float pixels = std::abs(reachable - scroll_) * float(std::max(slideCount() - 1, 0)) * slideSpacing;
    if (pixels < 0.5f) {
      moving = false;
      setScrollPosition(float(nearestSlide()) * step());
    }
  } else if (!dragging_) {
    const float nearest = float(nearestSlide()) * step();
    setScrollPosition(scroll_ + (nearest - scroll_) * snapFactor);
  }
  layout();
}

namespace {
EnabledList<Carousel>& enabledCarousels() {
  // Never destroyed: a host torn down at exit still switches its widgets off into it.
  static auto* list = new EnabledList<Carousel>(EnabledList<Carousel>::Count::Every);
  return *list;
}
}  // namespace

std::vector<Carousel*> Carousel::enabledInSceneOrder() { return enabledCarousels().inSceneOrder(); }

void Carousel::OnEnable() {
  enabledCarousels().add(*this);
  layout();
}
void Carousel::OnDisable() { enabledCarousels().remove(*this); }

void Carousel::layout() {
  const std::vector<SceneObject*> row = slides();
  // With five slides and a scroll of 0.5 this is -2, which puts slide 2 in the centre.
  const float first = -scroll_ * float(row.size() > 1 ? row.size() - 1 : 0);  // in slides from the centre
  for (std::size_t j = 0; j < row.size(); ++j) {
    Widget* slide = row[j]->getComponent<Widget>();
    slide->position.x = (first + float(j)) * slideSpacing;
    // Slides outside the band are switched off, labels and all: the row stays between the arrows.
    const bool inside = std::abs(slide->position.x) + slide->size.x / 2.f <= visibleWidth / 2.f;
    // A width of 0 turns the hiding off. In a band of 400, a slide 100 wide stays on up to 150
    // from the centre.
    if (visibleWidth > 0.f && row[j]->activeSelf() != inside) row[j]->setActive(inside);
  }
}

void Carousel::validate(const Carousel& carousel, Problems& problems) {
  if (carousel.slideCount() < 2)
    problems.add(carousel.gameObject(), "Carousel has fewer than two slides (children with a Widget)");
}

void Carousel::reflect(TypeBuilder<Carousel>& t) {
  t.property("scrollPosition", &Carousel::scrollPosition, &Carousel::setScrollPosition);
  t.readOnly("step", &Carousel::step); SR_FIELD(t, target); SR_FIELD(t, moving);
  SR_FIELD(t, transitionFactor); SR_FIELD(t, snapFactor);
  SR_FIELD(t, slideSpacing); SR_FIELD(t, visibleWidth);
  SR_FIELD(t, content);
  t.readOnly("dragging", &Carousel::dragging).readOnly("slideCount", &Carousel::slideCount);
  t.method("Next", &Carousel::Next).method("Previous", &Carousel::Previous);
  t.method("beginDrag", &Carousel::beginDrag).method("drag", &Carousel::drag).method("endDrag", &Carousel::endDrag);
}

}  // namespace engine
