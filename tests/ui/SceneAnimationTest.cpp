// Animator clips that move scene objects: keyframed curves on children, played by mode.
#include "UiFixture.h"
#include "engine/ui/Animator.h"

namespace {

using engine::json;
using engine::vec3;

// Each test calls build with its own clips, since SetUp is not used here. The static helpers put
// together the JSON for clips, curves and keys, in the shape the animator's "clips" field takes.
class SceneAnimation : public test::UiTest {
 protected:
  // A gate whose arm rests turned 10° and raised 1 m, with a lamp on it, built as a scene file
  // builds it: fields first, then woken.
  void build(const json& clips, const json& parameters = {{"Enter", false}}) {
    engine::SceneObject& o = rt.createObject("Gate", nullptr, /*staged=*/true);
    // The arm and lamp get their rest pose before the gate is spawned. The expected values below
    // start from it: the arm's 1 m and 10° are added to, and the lamp's scale of 2 is multiplied.
    arm = &rt.createObject("Arm", &o);
    arm->setLocalPosition({0, 1, 0});
    arm->setLocalEulerAngles({0, 10, 0});
    lamp = &rt.createObject("Lamp", arm);
    lamp->setLocalScale(vec3(2.f));
    animator = &o.addComponent<engine::Animator>();
    set(*animator, "parameters", parameters);
    set(*animator, "clips", clips);
    rt.spawn(o);
  }
  static json curve(const char* target, const char* property, json keys) {
    // The target is a path from the animator's object, such as "Arm/Lamp"; an empty one means that
    // object itself.
    return {{"target", target}, {"property", property}, {"keys", std::move(keys)}};
  }
  static json key(float time, vec3 v) { return {{"time", time}, {"value", {v.x, v.y, v.z}}}; }
  static json clip(const char* name, float length, const char* parameter, const char* mode, json curves) {
    return {{"name", name}, {"length", length}, {"parameter", parameter}, {"mode", mode}, {"curves", std::move(curves)}};
  }
  // Adding a half before the cut to int rounds to the nearest frame: 0.25 s gives 4 frames, and
  // 0.0625 s gives 1.
  void seconds(float s) { run(int(s * 16 + 0.5f), 1.f / 16); }  // binary fractions add up exactly

  engine::SceneObject* arm = nullptr;
  engine::SceneObject* lamp = nullptr;
  engine::Animator* animator = nullptr;
};

// Compares each axis on its own, so a failure shows which one is off.
void expectNear(vec3 a, vec3 b, float within = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, within);
  EXPECT_NEAR(a.y, b.y, within);
  EXPECT_NEAR(a.z, b.z, within);
}

TEST_F(SceneAnimation, HoldRunsForwardWhileItsParameterIsTrueAndBackWhileFalseFromTheRestPose) {
  // Keys inside the clip: before the first the first value, after the last the last.
  build(json::array({clip("lift", 2, "Enter", "hold",
                          {curve("Arm", "localEuler", {key(0.5f, {0, 0, 0}), key(1.5f, {0, 0, 80})}),
                           curve("Arm", "localPosition", {key(0, {0, 0, 0}), key(2, {0, 2, 0})})})}));
  // The parameter is still false, so a whole second passes without moving the arm from its rest
  // pose.
  seconds(1);
  expectNear(arm->localEulerAngles(), {0, 10, 0});
  expectNear(arm->localPosition(), {0, 1, 0});

  animator->SetBool("Enter", true);
  seconds(0.25f);
  expectNear(arm->localEulerAngles(), {0, 10, 0});  // still before the first key
  // One second in, the angle is halfway from the key at 0.5 s to the one at 1.5 s, so 40° about z
  // beside the resting 10° about y. The height is halfway to 2 m, so 1 m on top of the resting 1
  // m.
  seconds(0.75f);
  expectNear(arm->localEulerAngles(), {0, 10, 40}, 0.05f);  // halfway between the keys; degrees add
  expectNear(arm->localPosition(), {0, 2, 0});              // metres add
  // This runs past the 2 s length, and the clip waits at its end: 80°, and 1 + 2 = 3 m.
  seconds(2);
  expectNear(arm->localEulerAngles(), {0, 10, 80}, 0.05f);
  expectNear(arm->localPosition(), {0, 3, 0});
  EXPECT_EQ(animator->normalizedTime(0), 1.f);

  animator->SetBool("Enter", false);
  // One second back from the end gives 2 m at once. Had the clip's time kept counting beyond 2 s
  // while it waited, the arm would still be at the top.
  seconds(1);
  expectNear(arm->localPosition(), {0, 2, 0});
  seconds(1);
  expectNear(arm->localEulerAngles(), {0, 10, 0}, 0.05f);
  expectNear(arm->localPosition(), {0, 1, 0});
  EXPECT_EQ(get(*animator, "clipLengths"), (json{2.0}));
}

TEST_F(SceneAnimation, LoopRepeatsWhileTrueAndLetsGoWithinAFifthOfASecond) {
  build(json::array({clip("walk", 1, "Enter", "loop",
                          {curve("Arm", "localPosition", {key(0, {0, 0, 0}), key(1, {0, 0, 4})})})}));
  animator->SetBool("Enter", true);
  seconds(0.5f);
  EXPECT_NEAR(arm->localPosition().z, 2.f, 1e-4f);
  // 1.5 s into a 1 s clip is 0.5 s into its second round, so z is 4 times 0.5 = 2 again.
  seconds(1);
  EXPECT_NEAR(arm->localPosition().z, 2.f, 1e-4f) << "a whole round later, the same pose";
  seconds(0.25f);
  EXPECT_NEAR(arm->localPosition().z, 3.f, 1e-4f);

  animator->SetBool("Enter", false);
  // A single frame of 0.0625 s, well inside the fifth of a second, catches the arm partway between
  // the 3 m it had and rest.
  seconds(0.0625f);
  EXPECT_GT(arm->localPosition().z, 0.5f) << "easing out, not snapping";
  EXPECT_LT(arm->localPosition().z, 3.f);
  // Three more frames make 0.25 s since the parameter went false, which is past the fifth of a
  // second, so the arm has to be fully at rest.
  seconds(0.1875f);
  expectNear(arm->localPosition(), {0, 1, 0});
  seconds(1);
  expectNear(arm->localPosition(), {0, 1, 0});
}

TEST_F(SceneAnimation, OnceRunsEachTimeItsParameterTurnsTrueHoldsItsEndAndSnapsBack) {
  // The empty target moves the gate itself, which rests at the origin, so the values below are the
  // curve's own.
  build(json::array({clip("rear", 1, "Enter", "once",
                          {curve("", "localPosition", {key(0, {0, 0, 0}), key(1, {0, 4, 0})})})}));
  engine::SceneObject& gate = animator->gameObject();
  seconds(1);
  {
    SCOPED_TRACE("nothing before its parameter turns true");
    expectNear(gate.localPosition(), {0, 0, 0});
  }
  animator->SetBool("Enter", true);
  seconds(0.5f);
  expectNear(gate.localPosition(), {0, 2, 0});
  seconds(3);
  {
    SCOPED_TRACE("stays at its end while true");
    expectNear(gate.localPosition(), {0, 4, 0});
  }
  animator->SetBool("Enter", false);
  // One frame is enough for the whole way back, unlike the loop mode, which eases out.
  seconds(0.0625f);
  {
    SCOPED_TRACE("snaps back");
    expectNear(gate.localPosition(), {0, 0, 0});
  }
  // A new change from false to true starts the clip over: 0.25 s of the 4 m rise gives 1 m.
  animator->SetBool("Enter", true);
  seconds(0.25f);
  {
    SCOPED_TRACE("from its start again");
    expectNear(gate.localPosition(), {0, 1, 0});
  }
}

TEST_F(SceneAnimation, ClipsOnOneTargetAddUpAndScalesMultiply) {
  // Neither clip names a parameter, so both play without being switched on, and a single key holds
  // its value for the whole clip.
  build(json::array({clip("a", 1, "", "hold",
                          {curve("Arm", "localPosition", {key(0, {1, 0, 0})}), curve("Arm/Lamp", "localScale", {key(0, vec3(1.5f))})}),
                     clip("b", 1, "", "hold",
                          {curve("Arm", "localPosition", {key(0, {0, 0, 2})}), curve("Arm/Lamp", "localScale", {key(0, vec3(2.f))})})}),
        json::object());
  seconds(0.5f);
  // The resting 0, 1, 0 plus 1 along x from the first clip and 2 along z from the second.
  expectNear(arm->localPosition(), {1, 1, 2});
  {
    SCOPED_TRACE("rest 2, times 1.5, times 2");
    expectNear(lamp->localScale(), vec3(6.f));
  }
}

TEST_F(SceneAnimation, PauseStopsItAndSwitchingOffPutsTheTargetsBackAtRest) {
  build(json::array({clip("lift", 1, "Enter", "hold", {curve("Arm", "localEuler", {key(0, {0, 0, 0}), key(1, {0, 0, 90})})})}));
  animator->SetBool("Enter", true);
  seconds(0.5f);
  engine::Time::setTimeScale(0.0001f);  // the pause panel's time scale
  // Two real seconds at this scale are 0.0002 s of clip time, about 0.02° of the 90° turn, so the
  // arm still reads 45° within the tolerance.
  seconds(2);
  expectNear(arm->localEulerAngles(), {0, 10, 45}, 0.05f);
  engine::Time::setTimeScale(1.f);
  // The arm is checked with no frame in between, so switching off has to put it back at once. The
  // parameter returns to its declared false at the same moment.
  animator->gameObject().setActive(false);
  expectNear(arm->localEulerAngles(), {0, 10, 0}, 0.05f);
  EXPECT_FALSE(animator->GetBool("Enter"));
}

TEST_F(SceneAnimation, ATargetMovedByOthersKeepsTheirMotionUnderItsCurve) {
  build(json::array({clip("bob", 1, "", "hold", {curve("Arm", "localPosition", {key(0, {0, 0, 0}), key(1, {0, 1, 0})})})}),
        json::object());
  seconds(0.5f);
  // The curve has added 0.5 by now, so the arm is at height 1.5. The 5 m along x comes from
  // outside the animator and has to survive its next updates: the curve only goes on to its full
  // 1, which gives 5, 2, 0.
  arm->setLocalPosition(arm->localPosition() + vec3(5, 0, 0));  // an agent walks it on
  seconds(0.5f);
  expectNear(arm->localPosition(), {5, 2, 0});
}

TEST_F(SceneAnimation, ValidationNamesBadCurves) {
  // Three curves, each with one fault: no child is called Boom, the second has no keys, and the
  // third has a key at 1 s before one at 0.5 s. The problems are expected in the order of the
  // curves.
  build(json::array({clip("lift", 1, "Enter", "hold",
                          {curve("Boom", "localEuler", {key(0, {0, 0, 0})}), curve("Arm", "localEuler", json::array()),
                           curve("Arm", "localPosition", {key(1, {0, 0, 0}), key(0.5f, {0, 1, 0})})})}));
  engine::Problems problems;
  engine::Animator::validate(*animator, problems);
  ASSERT_EQ(problems.lines().size(), 3u);
  EXPECT_NE(problems.lines()[0].find("'Boom'"), std::string::npos) << problems.lines()[0];
  EXPECT_NE(problems.lines()[1].find("without keys"), std::string::npos) << problems.lines()[1];
  EXPECT_NE(problems.lines()[2].find("out of time order"), std::string::npos) << problems.lines()[2];
}

}  // namespace
