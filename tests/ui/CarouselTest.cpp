/*
 * Moves an engine::Carousel by target, drag and arrow calls, and checks its scroll position and
 * where its slides end up. The scroll position runs from 0 at the first slide to 1 at the last, so
 * eleven slides leave ten gaps of 0.1 each. A move needs both target and moving to be set; the
 * carousel then eases along frame by frame and clears moving itself once it has arrived.
 */
#include "UiFixture.h"
#include "engine/ui/Carousel.h"

namespace {

class CarouselTest : public test::UiTest {
 protected:
  // Eleven level slides, 300 px apart: step 0.1.
  void SetUp() override {
    engine::SceneObject& o = widget("Levels", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 400});
    carousel = &o.addComponent<engine::Carousel>();
    carousel->slideSpacing = 300;
    carousel->transitionFactor = 0.1f;
    carousel->snapFactor = 0.25f;
    for (int i = 0; i < 11; ++i)
      widget("Level" + std::to_string(i + 2), &o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  }
  float slideX(int j) {
    return carousel->gameObject().child(std::size_t(j))->getComponent<engine::Widget>()->position.x;
  }
  engine::Carousel* carousel = nullptr;
};

TEST_F(CarouselTest, EasesTowardItsTargetByAFractionAFrameAndNeverPastTheEnds) {
  EXPECT_FLOAT_EQ(carousel->step(), 0.1f);
  carousel->target = 0.5f;
  carousel->moving = true;
  // A tenth of the remaining distance goes each frame: 0.1 of 0.5 gives 0.05, then 0.1 of the
  // remaining 0.45 gives 0.095. The two very different frame times show that time plays no part.
  run(1, 1.f);
  EXPECT_FLOAT_EQ(carousel->scrollPosition(), 0.05f) << "a tenth of the way, whatever the frame time";
  run(1, 0.001f);
  EXPECT_FLOAT_EQ(carousel->scrollPosition(), 0.095f);
  run(200);
  EXPECT_NEAR(carousel->scrollPosition(), 0.5f, 1e-4f);
  EXPECT_NEAR(slideX(5), 0.f, 0.1f) << "the slide in view sits at the centre";
  EXPECT_NEAR(slideX(6), 300.f, 0.1f);

  EXPECT_FALSE(carousel->moving) << "the move has ended";
  carousel->target = 1.1f;  // past the last slide
  carousel->moving = true;
  run(200);
  EXPECT_EQ(carousel->scrollPosition(), 1.f);
  EXPECT_FALSE(carousel->moving) << "the move ends at the last slide";

  carousel->setEnabled(false);
  carousel->target = 0.f;
  carousel->moving = true;
  run(10);
  EXPECT_EQ(carousel->scrollPosition(), 1.f) << "a switched-off carousel stands still";
}

TEST_F(CarouselTest, AMoveTowardAPlaceBetweenSlidesEndsCentredOnTheNearestOne) {
  // 0.46 lies between slide 4 at 0.4 and slide 5 at 0.5, and is closer to slide 5, so the move
  // must finish at 0.5 and not at the target it was given.
  carousel->target = 0.46f;
  carousel->moving = true;
  run(200);
  EXPECT_FALSE(carousel->moving);
  EXPECT_FLOAT_EQ(carousel->scrollPosition(), 0.5f);
  EXPECT_FLOAT_EQ(slideX(5), 0.f);
}

TEST_F(CarouselTest, SlidesOutsideTheVisibleBandAreHiddenAndTakeNoPresses) {
  // The band reaches 450 px each side of the centre. A neighbour at 300 covers 200 to 400 and is
  // inside; the next one at 600 covers 500 to 700 and is out.
  carousel->visibleWidth = 900;  // the centre slide and one each side, 200 px wide at 300 apart
  carousel->setScrollPosition(0.5f);
  run(1);
  const auto shown = [&](int j) {
    return carousel->gameObject().child(std::size_t(j))->activeInHierarchy();
  };
  for (int j = 0; j < 11; ++j) EXPECT_EQ(shown(j), j >= 4 && j <= 6) << "slide " << j;
  carousel->setScrollPosition(0.f);
  run(1);
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(5));
}

TEST_F(CarouselTest, APressStopsTheMoveAndReleaseSnapsToTheNearestSlide) {
  carousel->target = 0.9f;
  carousel->moving = true;
  run(3);
  carousel->beginDrag();
  EXPECT_FALSE(carousel->moving) << "the player's drag wins";
  const float before = carousel->scrollPosition();
  // The whole range is ten gaps of 300 px, so 3000 px. Dragging 990 px to the left therefore adds
  // 0.33 to the scroll position.
  carousel->drag(-3000.f * 0.33f);  // a leftward drag of 3.3 slides
  EXPECT_FLOAT_EQ(carousel->scrollPosition(), before + 0.33f);
  run(10);
  EXPECT_FLOAT_EQ(carousel->scrollPosition(), before + 0.33f) << "held while the drag lasts";

  carousel->endDrag();
  // Three frames toward 0.9 reach about 0.244, and the drag brings that to about 0.574, so the
  // nearest slide is 6 and the snap ends at 0.6.
  const int nearest = carousel->nearestSlide();
  run(120);
  EXPECT_NEAR(carousel->scrollPosition(), float(nearest) * 0.1f, 1e-4f);
  EXPECT_NEAR(slideX(nearest), 0.f, 0.1f);
}

TEST_F(CarouselTest, ArrowsStepFromWhereItIsWithinTheEnds) {
  // The first two cases move one step of 0.1. The last two would land on 1.05 and -0.05, and are
  // held at the ends.
  struct Case {
    float from;
    bool next;
    float target;
  } cases[] = {{0.3f, true, 0.4f}, {0.3f, false, 0.2f}, {0.95f, true, 1.f}, {0.05f, false, 0.f}};
  for (const Case& c : cases) {
    carousel->setScrollPosition(c.from);
    // Cleared so that the check below proves the arrow call itself started the move.
    carousel->moving = false;
    c.next ? carousel->Next() : carousel->Previous();
    EXPECT_FLOAT_EQ(carousel->target, c.target) << c.from << (c.next ? " next" : " previous");
    EXPECT_TRUE(carousel->moving);
  }
}

}  // namespace
