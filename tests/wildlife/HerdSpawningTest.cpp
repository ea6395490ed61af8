// The herds kept by the play controller: the one nearer the truck lives, the other is removed
// when the truck crosses the line of equal distance; ties go to herd 2; "Level6" has none.
#include <algorithm>

#include "WildlifePlay.h"

namespace test {
namespace {

// The point set of a marker as the test scene lays it out: the marker, then its active
// descendants depth first ("Resting" is switched off, "Point4a" hangs below "Point4").
std::vector<std::string> expectedPoints(const std::string& marker) {
  const std::string m = "Savanna/" + marker;
  std::vector<std::string> out{m};
  for (int i = 1; i <= 11; ++i) {
    out.push_back(m + "/Point" + std::to_string(i));
    if (i == 4) out.push_back(m + "/Point4/Point4a");
  }
  return out;
}

class HerdSpawning : public WildlifePlay {
 protected:
  // Each animal of the herd stands where it was cloned: on the entries 0, 2, ... 10 of its set.
  void expectOnEvenEntries(int n) {
    const std::vector<std::string> herdPaths = herd(n), set = points(n);
    ASSERT_EQ(herdPaths.size(), 6u);
    for (std::size_t i = 0; i < herdPaths.size(); ++i) {
      SCOPED_TRACE(herdPaths[i]);
      EXPECT_LT(flatDistance(object(herdPaths[i])["position"], object(set[2 * i])["position"]), 0.3f);
      EXPECT_EQ(zebra(herdPaths[i], "path"), json(set)) << "the whole point set, the marker first";
    }
  }
};

TEST_F(HerdSpawning, TheFirstFrameSpawnsOnlyTheHerdNearerTheTruck) {
  EXPECT_EQ(points(1), expectedPoints("AnimalPoints1"));
  EXPECT_EQ(points(2), expectedPoints("AnimalPoints2"));
  EXPECT_EQ(gm("pathParent1"), "Savanna/AnimalPoints1");
  EXPECT_TRUE(herd(2).empty());
  expectOnEvenEntries(1);
  std::vector<std::string> all = animals(), mine = herd(1);
  std::sort(all.begin(), all.end());
  std::sort(mine.begin(), mine.end());
  EXPECT_EQ(all, mine) << "no other animal in the scene";
}

TEST_F(HerdSpawning, WithTwoTemplatesEveryCloneIsTheFirst) {
  for (const std::string& a : herd(1)) {
    EXPECT_EQ(a.rfind("Zebra ", 0), 0u) << a;
    EXPECT_EQ(object(a)["tag"], "Animals");
  }
  EXPECT_EQ(gm("j"), 0);
}

TEST_F(HerdSpawning, DrivingPastTheLineOfEqualDistanceSwapsTheHerds) {
  const std::vector<std::string> first = herd(1);
  set(kGm, "GameManager", "isGame", true);  // the animals stay well off the truck's way
  float z = -40;
  for (int i = 0; i < 1500 && herd(2).empty(); ++i) {
    drive(0.6f, 0);
    steps(2);
    z = truck()["position"][2];
  }
  drive(0, 1);
  EXPECT_GE(z, 0.f) << "herd 2 came before the truck reached the middle";
  EXPECT_LT(z, 1.5f) << "herd 2 came late";
  expectOnEvenEntries(2);
  EXPECT_TRUE(herd(1).empty());
  steps(1);  // destroyed at the end of the frame
  for (const std::string& a : first) EXPECT_FALSE(object(a)["exists"]) << a;
  EXPECT_EQ(animals().size(), 6u);
  EXPECT_FALSE(active("Canvas/LevelFailedPanel")) << "no animal was hit on the way";
}

TEST_F(HerdSpawning, ExactlyAsFarFromBothMarkersKeepsHerdTwo) {
  ASSERT_EQ(herd(1).size(), 6u);
  const json m1 = object("Savanna/AnimalPoints1")["position"];
  teleport("Savanna/AnimalPoints2", m1[0], m1[1], m1[2]);  // both markers in one place: a tie
  steps(1);
  EXPECT_EQ(herd(2).size(), 6u) << "a tie spawns herd 2";
  EXPECT_TRUE(herd(1).empty());
  const std::vector<std::string> second = herd(2);
  steps(20);
  EXPECT_EQ(herd(2), second) << "and keeps it: no herd is spawned again while both are as far";
}

TEST_F(HerdSpawning, AHerdWhoseAnimalsAllDiedStillCountsAsPresent) {
  const std::vector<std::string> first = herd(1);
  for (const std::string& a : first) set(a, kZebra, "isdied", true);
  steps(10);
  EXPECT_EQ(herd(1), first);
  EXPECT_TRUE(herd(2).empty());
}

TEST_F(HerdSpawning, TheCheckRunsWhilePausedAndAfterTheOutcome) {
  call(kGm, "GameManager", "Levelfailed", {3});
  call(kGm, "GameManager", "GamePlayPanel_Function", {1});  // the pause button
  teleport("Savanna/Truck", 0, kTruckRestY, 30);
  steps(2);
  EXPECT_EQ(herd(2).size(), 6u);
  EXPECT_TRUE(herd(1).empty());
}

class HerdOnLevel6 : public WildlifePlay {
 protected:
  HerdOnLevel6() : WildlifePlay(kLevel6Scene) {}
};

TEST_F(HerdOnLevel6, NoMarkersAreFoundAndNoHerdComes) {
  EXPECT_EQ(gm("pathParent1"), nullptr);
  EXPECT_EQ(gm("pathParent2"), nullptr);
  EXPECT_TRUE(points(1).empty());
  EXPECT_TRUE(points(2).empty());
  teleport("Level6/Truck", 0, kTruckRestY, 30);
  steps(5);
  EXPECT_TRUE(animals().empty());
  EXPECT_TRUE(herd(1).empty());
  EXPECT_TRUE(herd(2).empty());
}

}  // namespace
}  // namespace test
