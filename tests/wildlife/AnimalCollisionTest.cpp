// An animal hit during a play dies and fails the level a second later; hit while no play runs,
// or touched by the ground or another animal, it lives on.
#include "WildlifePlay.h"

namespace test {
namespace {

class AnimalCollision : public WildlifePlay {
 protected:
  // The rearmost animal of the herd, so the truck comes up behind it over open ground, and the
  // foremost, out of the truck's way.
  AnimalCollision() : first(herd(1).at(1)), second(herd(1).at(5)) {
    hold(first);
    hold(second);
  }
  bool dead(const std::string& animal) { return zebra(animal, "isdied"); }
  // Puts the truck `behind` metres short of the animal, facing it, and drives it in; false when
  // it never hit. Steps one frame at a time so the death is seen in the frame it happens.
  bool driveInto(const std::string& animal, float behind = 9) {
    const json p = object(animal)["position"];
    teleport("Savanna/Truck", p[0], kTruckRestY, p[2].get<float>() - behind);
    for (int i = 0; i < 400 && !dead(animal); ++i) {
      drive(0.5f, 0);
      steps(1);
    }
    drive(0, 1);
    return dead(animal);
  }
  const std::string first, second;
};

TEST_F(AnimalCollision, TheTruckHittingAnAnimalInPlayFailsTheLevelOneSecondLater) {
  playing(true);
  events();
  ASSERT_TRUE(driveInto(first));
  EXPECT_FALSE(gm("isGame")) << "the play halts at once";
  EXPECT_TRUE(param(first, "Death"));
  EXPECT_EQ(speed(first), 0.f);
  EXPECT_TRUE(zebra(first, "istrue"));
  EXPECT_FALSE(get(first, kZebra, "enabled"));
  bool deathSound = false;
  for (const json& e : events("sound")) deathSound |= e["source"] == first && e["clip"] == "audio/animal_death.wav";
  EXPECT_TRUE(deathSound);
  EXPECT_FALSE(active("Canvas/LevelFailedPanel"));

  // A second animal hit within that second finds no play running.
  const json p = object("Savanna/Truck")["position"];
  teleport(second, p[0], 0, p[2]);
  steps(5);
  EXPECT_FALSE(dead(second));
  EXPECT_FALSE(param(second, "Death"));

  seconds(0.8);
  EXPECT_FALSE(active("Canvas/LevelFailedPanel"));
  seconds(0.2);
  EXPECT_TRUE(active("Canvas/LevelFailedPanel"));
  EXPECT_TRUE(active("Canvas/LevelFailedPanel/FailMessage4")) << "reason 4: an animal was hit";
  EXPECT_FALSE(dead(second));
}

TEST_F(AnimalCollision, AnAnimalKilledWhileGrazingAndRearingStaysDown) {
  call(first, kZebra, "NextPos");
  call(first, kZebra, "Rearing");
  playing(true);
  ASSERT_TRUE(driveInto(first));
  seconds(6);  // longer than both sequences
  EXPECT_EQ(speed(first), 0.f) << "no sequence sets a dead animal walking again";
  EXPECT_TRUE(zebra(first, "istrue"));
  EXPECT_TRUE(param(first, "Death"));
  EXPECT_FALSE(param(first, "Walk")) << "its looping clips stop: no legs paddle on the ground";
  EXPECT_FALSE(param(first, "Rearing"));
  EXPECT_TRUE(active("Canvas/LevelFailedPanel")) << "while the failure still came";
}

TEST_F(AnimalCollision, PauseHoldsTheFailure) {
  playing(true);
  ASSERT_TRUE(driveInto(first));
  call(kGm, "GameManager", "GamePlayPanel_Function", {1});  // pause
  steps(300);
  EXPECT_FALSE(active("Canvas/LevelFailedPanel"));
}

TEST_F(AnimalCollision, WithoutAPlayTheTruckDoesNothingToIt) {
  ASSERT_FALSE(gm("isGame"));  // nobody pressed the dashboard yet
  EXPECT_FALSE(driveInto(first, 6));
  EXPECT_FALSE(param(first, "Death"));
  EXPECT_TRUE(get(first, kZebra, "enabled"));
  seconds(1.5);
  EXPECT_FALSE(active("Canvas/LevelFailedPanel"));
}

TEST_F(AnimalCollision, TheGroundAndOtherAnimalsNeverKillIt) {
  playing(true);
  const json p = object(first)["position"];
  const float x = p[0], y = p[1], z = p[2];
  struct Case {
    const char* what;
    std::function<void()> touch;
  };
  const Case cases[] = {
      {"lifted and set down into the ground", [&] {
         teleport(first, x, y + 1.5f, z);
         steps(3);
         teleport(first, x, y - 0.6f, z);  // its collider starts at the knees
       }},
      {"another animal walked into it", [&] { teleport(second, x + 0.3f, y, z + 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.touch();
    steps(5);
    EXPECT_FALSE(dead(first));
    EXPECT_FALSE(dead(second));
    EXPECT_TRUE(gm("isGame"));
  }
  EXPECT_TRUE(driveInto(first, 6)) << "while the truck, in the same play, does";
}

}  // namespace
}  // namespace test
