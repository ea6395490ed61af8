/*
 * Drives an engine::Animator through its parameters and stepped frames, then reads back clip
 * progress and the offset given to the panel. The fixture declares one parameter, "x", and two
 * clips: "show" is bound to no parameter, while "hide" follows "x" and moves the panel. Progress
 * runs from 0 to 1 for each clip, and the movement lands in animatedOffset, so the widget's own
 * position stays what the scene set.
 */
#include "UiFixture.h"
#include "engine/ui/Animator.h"

namespace {

class AnimatorTest : public test::UiTest {
 protected:
  // A panel that slides 1280 px to the left over 0.5 s when "x" turns true, built as a scene
  // file would build it: fields first, then woken.
  void SetUp() override {
    engine::SceneObject& o = rt.createObject("IntroductionPanel", nullptr, /*staged=*/true);
    panel = &o.addComponent<engine::Widget>();
    panel->anchor = panel->pivot = {0, 0};
    panel->position = {10, 0};
    animator = &o.addComponent<engine::Animator>();
    set(*animator, "parameters", {{"x", false}});
    set(*animator, "clips",
        engine::json::array({
            {{"name", "show"}, {"length", 0.25}},
            {{"name", "hide"}, {"length", 0.5}, {"parameter", "x"}, {"property", "position"}, {"offset", {-1280, 0}}},
        }));
    rt.spawn(o);
  }
  engine::Widget* panel = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolsAndClipLengthsAsTheGameReadsThem) {
  EXPECT_EQ(get(*animator, "clipLengths"), (engine::json{0.25, 0.5}));
  animator->SetBool("x", true);
  EXPECT_TRUE(animator->GetBool("x"));
  EXPECT_EQ(get(*animator, "parameters"), (engine::json{{"x", true}}));

  ::testing::internal::CaptureStderr();
  // Setting an undeclared name logs a complaint and stores nothing, so the read that follows still
  // gives false. The capture has to be open before this call to catch the message.
  animator->SetBool("y", true);
  EXPECT_FALSE(animator->GetBool("y")) << "an undeclared parameter is not made up";
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no parameter 'y'"), std::string::npos);

  set(*animator, "clipLengths", {1.0, 2.0, 0.75, 0.4});  // an animal's clips, lengths only
  EXPECT_EQ(animator->clipLengths(), (std::vector<float>{1.f, 2.f, 0.75f, 0.4f}));
  EXPECT_EQ(animator->clips[1].name, "hide") << "the clips already there keep what they animate";
}

TEST_F(AnimatorTest, SlideOutReachesItsOffsetAfterItsLengthInScaledTime) {
  engine::Time::setTimeScale(0.5f);
  const float dt = 0.125f;  // 1/16 s of game time a frame: binary fractions add up exactly
  // One frame is 0.125 s at half speed, so 0.0625 s of the 0.25 s "show" clip: a quarter.
  run(1, dt);
  EXPECT_EQ(animator->normalizedTime(0), 0.25f) << "the clip without a parameter plays on its own";
  EXPECT_EQ(panel->rect().min.x, 10.f) << "at rest while x is false";

  animator->SetBool("x", true);
  run(4, dt);  // 0.25 s of game time: halfway
  EXPECT_EQ(animator->normalizedTime(1), 0.5f);
  EXPECT_EQ(panel->animatedOffset.x, -640.f);
  run(4, dt);
  EXPECT_EQ(animator->normalizedTime(1), 1.f);
  EXPECT_EQ(panel->rect().min.x, 10.f - 1280.f) << "slid out by the whole offset";
  EXPECT_EQ(panel->position.x, 10.f) << "the rest position stays";
  run(4, dt);
  EXPECT_EQ(panel->animatedOffset.x, -1280.f) << "and stays out";

  animator->SetBool("x", false);
  // Eight frames of 0.0625 s make the full 0.5 s, so the slide back takes as long as the slide
  // out.
  run(8, dt);
  EXPECT_EQ(animator->normalizedTime(1), 0.f);
  EXPECT_EQ(panel->animatedOffset.x, 0.f) << "back in when x is false again";
}

TEST_F(AnimatorTest, SwitchingOffRewindsAndRestoresTheParameters) {
  animator->SetBool("x", true);
  run(60);
  // No frame runs between these two calls and the checks, so the rewind has to happen in the
  // switching itself, not in a later update.
  animator->gameObject().setActive(false);
  animator->gameObject().setActive(true);
  EXPECT_FALSE(animator->GetBool("x")) << "a card opened again starts from the scene's values";
  EXPECT_EQ(animator->normalizedTimes(), (std::vector<float>{0.f, 0.f}));
  EXPECT_EQ(panel->animatedOffset.x, 0.f);
}

TEST_F(AnimatorTest, ValidationNamesUndeclaredParameters) {
  engine::AnimationClip spin;
  spin.name = "spin";
  spin.parameter = "Rearing";
  animator->clips.push_back(spin);
  engine::Problems problems;
  // "hide" names the declared "x" and "show" names nothing, so the added clip is the only one to
  // be reported.
  engine::Animator::validate(*animator, problems);
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_NE(problems.lines()[0].find("'Rearing'"), std::string::npos) << problems.lines()[0];
}

}  // namespace
