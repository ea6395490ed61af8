#pragma once
// A horizontally scrolling row of slides (the level buttons). The slides are the children of
// `content` (of this object when none) that carry a widget; slide j sits at scroll position
// j × step, step = 1 / (slides − 1). The carousel sets each slide's x offset from its anchor so
// that the slide at the scroll position sits on the anchor (centre the anchors).
//
// Each frame while enabled: when `moving`, the position moves toward `target` by
// `transitionFactor` of the remaining way, and once within half a pixel of it the move ends on
// the nearest slide (the flag clears); otherwise, unless a drag holds it, it is pulled
// toward the nearest slide by `snapFactor` of the way. Both fractions are per frame, not
// scaled by frame time. Any press on the screen (beginDrag) clears `moving`: the player's own
// drag wins.
#include "engine/core/Reflection.h"

namespace engine {

class Carousel : public Component {
  SR_COMPONENT(Carousel)
 public:
  float target = 0.f;  // a scroll position; beyond 0..1 it ends at the first or last slide
  bool moving = false;
  float transitionFactor = 0.1f;
  float snapFactor = 0.2f;
  float slideSpacing = 320.f;   // reference pixels between neighbouring slides' centres
  float visibleWidth = 0.f;     // slides not wholly within this band round the centre are switched off; 0: all on
  Handle<SceneObject> content;  // the slides' parent; none: this object

  // 0 the first slide, 1 the last; kept within 0..1.
  float scrollPosition() const { return scroll_; }
  void setScrollPosition(float position);
  float step() const;  // 0 with fewer than two slides
  int slideCount() const;
  int nearestSlide() const;
  bool dragging() const { return dragging_; }

  // The arrow buttons: one step on from the position now, within 0..1, and moving.
  void Next();
  void Previous();

  // Presses and drags from the front end, in reference pixels; ignored while switched off.
  void beginDrag();
  void drag(float deltaPixels);  // rightward drags move toward the first slide
  void endDrag();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Every carousel enabled in an active hierarchy, in scene order.
  static std::vector<Carousel*> enabledInSceneOrder();

  static void validate(const Carousel& carousel, Problems& problems);
  static void reflect(TypeBuilder<Carousel>& t);

 private:
  std::vector<SceneObject*> slides() const;
  void layout();

  float scroll_ = 0.f;
  bool dragging_ = false;
};

}  // namespace engine
