#include <gtest/gtest.h>

#include "PhysicsScene.h"

using engine::Rigidbody;
using engine::SceneObject;
using engine::vec3;
using test::Listener;

namespace {

// How often `l` heard "<event> <other>".
int heardOf(const Listener& l, const std::string& what) {
  int n = 0;
  for (const std::string& line : l.heard) n += line.substr(line.find(' ') + 1) == what;
  return n;
}

// Bodies asleep keep what they touch and what they are inside without being looked at each
// step; waking, moving and leaving must still show.
class Sleeping : public test::PhysicsScene {
 protected:
  // A crate dropped onto the ground inside a volume; after 5 s it sleeps there.
  Sleeping()
      : ground(box("Ground", vec3(0, -0.5f, 0), vec3(20, 1, 20)).addComponent<Listener>()),
        zone(box("Zone", vec3(0, 1, 0), vec3(4, 2, 4), true).addComponent<Listener>()) {
    SceneObject& o = box("Crate", vec3(0, 1.5f, 0), vec3(1.f));
    crate = &o.addComponent<Rigidbody>();
    heard = &o.addComponent<Listener>();
    steps(250);
  }
  Listener& ground;
  Listener& zone;
  Rigidbody* crate = nullptr;
  Listener* heard = nullptr;
};

TEST_F(Sleeping, ACrateAsleepStaysInItsVolumeEveryStepAndOnTheGroundWithoutANewHit) {
  ASSERT_TRUE(crate->IsSleeping());
  ASSERT_EQ(heard->count("hit"), 1);
  ASSERT_EQ(zone.count("enter"), 1);
  const int stays = zone.count("stay");
  steps(20);
  EXPECT_TRUE(crate->IsSleeping());
  EXPECT_EQ(zone.count("stay"), stays + 20) << "one stay a step, asleep or not";
  EXPECT_EQ(heard->count("stay"), stays + 20);
  EXPECT_EQ(zone.count("exit"), 0);
  EXPECT_EQ(heard->count("hit"), 1) << "resting on the ground is one contact";
  EXPECT_EQ(ground.count("hit"), 1);

  crate->WakeUp();  // woken where it lies: still on the ground, still inside
  steps(20);
  EXPECT_EQ(heard->count("hit"), 1);
  EXPECT_EQ(zone.count("enter"), 1);
  EXPECT_EQ(zone.count("exit"), 0);
}

TEST_F(Sleeping, ACrateLiftedFromItsSleepLeavesAndLandsAgain) {
  ASSERT_TRUE(crate->IsSleeping());
  crate->gameObject().setPosition(vec3(6, 3, 0));  // by hand: out of the volume, above the ground
  steps(1);
  EXPECT_EQ(zone.count("exit"), 1);
  EXPECT_EQ(heard->count("exit"), 1);
  steps(100);
  EXPECT_EQ(heard->count("hit"), 2) << "off the ground and down again: a new collision";
  EXPECT_EQ(ground.count("hit"), 2);
}

TEST_F(Sleeping, AVolumeMovedOntoASleepingCrateIsEnteredAndOneSwitchedOffIsLeft) {
  ASSERT_TRUE(crate->IsSleeping());
  Listener& mine = box("Mine", vec3(8, 1, 0), vec3(1.5f, 2, 1.5f), true).addComponent<Listener>();
  steps(2);
  ASSERT_TRUE(mine.heard.empty());
  mine.gameObject().setPosition(vec3(0, 1, 0));  // the volume comes to the crate (and the zone, the ground)
  steps(2);
  EXPECT_EQ(heardOf(mine, "enter Crate"), 1);
  EXPECT_EQ(heard->count("enter"), 2) << "the zone at the start, the mine now";
  const int stays = heardOf(mine, "stay Crate");
  steps(10);
  EXPECT_EQ(heardOf(mine, "stay Crate"), stays + 10);
  mine.gameObject().setActive(false);
  EXPECT_EQ(heard->count("exit"), 1) << "a volume switched off is left at once";
  steps(5);
  EXPECT_EQ(heard->count("exit"), 1);
  EXPECT_EQ(heard->count("hit"), 1);
}

// The others `l` heard stay on step `step`, in the order heard.
std::vector<std::string> staysOn(const Listener& l, int step) {
  std::vector<std::string> out;
  const std::string prefix = std::to_string(step) + " stay ";
  for (const std::string& line : l.heard)
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

TEST_F(Sleeping, StaysOfCratesAsleepGoOutInTheOrderTheyHadAwake) {
  SceneObject& o = box("Second", vec3(1.2f, 1.5f, 0.4f), vec3(0.8f));
  Rigidbody& second = o.addComponent<Rigidbody>();
  steps(250);
  ASSERT_TRUE(crate->IsSleeping() && second.IsSleeping());
  crate->WakeUp();
  second.WakeUp();
  steps(1);
  const std::vector<std::string> awake = staysOn(zone, Listener::step);
  ASSERT_EQ(awake.size(), 2u);
  steps(200);
  ASSERT_TRUE(crate->IsSleeping() && second.IsSleeping());
  EXPECT_EQ(staysOn(zone, Listener::step), awake);
  EXPECT_EQ(staysOn(zone, Listener::step - 1), awake);
}

}  // namespace
