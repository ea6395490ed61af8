// An animal's walk between the points of its set: which destinations it picks, when it grazes
// and rears and with which animator parameters, and that pause stops its sequences.
#include <set>

#include "WildlifePlay.h"

namespace test {
namespace {

class AnimalBehaviour : public WildlifePlay {
 protected:
  AnimalBehaviour() : animal(herd(1).at(0)) {}
  // Makes the animal choose its next destination in the next frame, as on arrival.
  void arrive() {
    set(animal, kZebra, "istrue", false);
    call(animal, "NavAgent", "ResetPath");
    steps(1);
  }
  const std::string animal;
};

TEST_F(AnimalBehaviour, DestinationsNeverIncludeTheLastPoint) {
  const std::size_t count = points(1).size();
  std::set<int> chosen;
  for (int i = 0; i < 150; ++i) {
    const int before = zebra(animal, "pos");
    arrive();
    ASSERT_EQ(zebra(animal, "pos"), before + 1);
    chosen.insert(zebra(animal, "nextPosIndex").get<int>());
  }
  std::set<int> allButLast;
  for (int k = 0; k + 1 < int(count); ++k) allButLast.insert(k);
  EXPECT_EQ(chosen, allButLast);
  const json last = object(points(1).back())["position"];
  EXPECT_GT(flatDistance(get(animal, "NavAgent", "destination"), last), 0.5f);
}

TEST_F(AnimalBehaviour, APathOfTwoPointsAlwaysSendsItToPointZero) {
  const std::vector<std::string> two{"Savanna/AnimalPoints2", "Savanna/AnimalPoints2/Point3"};
  set(animal, kZebra, "path", two);
  for (int i = 0; i < 12; ++i) {
    arrive();
    ASSERT_EQ(zebra(animal, "nextPosIndex"), 0);
    EXPECT_LT(flatDistance(get(animal, "NavAgent", "destination"), object(two[0])["position"]), 0.01f);
  }
}

TEST_F(AnimalBehaviour, ItGrazesAtTheSecondChoiceAndRearsAtTheFourth) {
  // Far destinations only, so it never arrives by itself while the sequences run.
  set(animal, kZebra, "path", std::vector<std::string>{"Savanna/AnimalPoints2", "Savanna/AnimalPoints2/Point1"});
  ASSERT_EQ(zebra(animal, "pos"), 1) << "the first destination is chosen in the animal's first frame";
  EXPECT_TRUE(param(animal, "Walk"));
  EXPECT_FALSE(zebra(animal, "istrue"));
  const std::vector<float> lengths = get(animal, "Animator", "clipLengths");
  ASSERT_GE(lengths.size(), 4u);
  const float eatEnd = lengths[2], rear = lengths[3];

  arrive();  // the second choice: grazing
  EXPECT_EQ(zebra(animal, "pos"), 2);
  EXPECT_TRUE(zebra(animal, "istrue"));
  EXPECT_EQ(speed(animal), 0.f);
  EXPECT_TRUE(param(animal, "Eating"));
  EXPECT_FALSE(param(animal, "Rearing"));
  seconds(2.9);
  EXPECT_TRUE(param(animal, "Eating")) << "three seconds of grazing";
  seconds(0.2);
  EXPECT_FALSE(param(animal, "Eating"));
  EXPECT_TRUE(param(animal, "EatingEnd"));
  EXPECT_TRUE(zebra(animal, "istrue"));
  seconds(eatEnd - 0.1);
  EXPECT_TRUE(param(animal, "EatingEnd")) << "as long as the third clip";
  seconds(0.2);
  EXPECT_FALSE(param(animal, "EatingEnd"));
  EXPECT_TRUE(param(animal, "Walk"));
  EXPECT_EQ(speed(animal), 1.f) << "walking speed after every stop";
  EXPECT_FALSE(zebra(animal, "istrue"));

  arrive();  // the third choice walks straight on
  EXPECT_EQ(zebra(animal, "pos"), 3);
  EXPECT_FALSE(zebra(animal, "istrue"));
  EXPECT_EQ(speed(animal), 1.f);

  events();
  arrive();  // the fourth choice: rearing and grazing side by side
  EXPECT_EQ(zebra(animal, "pos"), 4);
  EXPECT_TRUE(param(animal, "Rearing"));
  EXPECT_FALSE(param(animal, "Walk"));
  EXPECT_TRUE(param(animal, "Eating"));
  EXPECT_EQ(speed(animal), 0.f);
  std::vector<json> calls = events("sound");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["source"], animal);
  const std::vector<std::string> audios = zebra(animal, "audios");
  ASSERT_EQ(audios.size(), 3u);
  EXPECT_TRUE(calls[0]["clip"] == audios[0] || calls[0]["clip"] == audios[1]) << calls[0].dump();
  seconds(rear + 0.05);
  EXPECT_EQ(events("sound").size(), 1u) << "the call again after the fourth clip's length";
  EXPECT_TRUE(param(animal, "Rearing"));
  seconds(rear);
  EXPECT_FALSE(param(animal, "Rearing")) << "after twice the fourth clip's length";
  EXPECT_TRUE(param(animal, "Walk"));
  EXPECT_FALSE(zebra(animal, "istrue")) << "rearing ends first and frees the animal";
  EXPECT_EQ(speed(animal), 1.f);
  EXPECT_TRUE(param(animal, "Eating")) << "while grazing goes on";
}

TEST_F(AnimalBehaviour, PauseHoldsEverySequence) {
  set(animal, kZebra, "path", std::vector<std::string>{"Savanna/AnimalPoints2", "Savanna/AnimalPoints2/Point1"});
  arrive();
  arrive();
  arrive();  // the fourth choice: grazing and rearing
  ASSERT_TRUE(param(animal, "Rearing"));
  playing(true);
  const json at = object(animal)["position"];
  call(kGm, "GameManager", "GamePlayPanel_Function", {1});  // pause
  steps(600);  // twelve real seconds
  EXPECT_TRUE(param(animal, "Rearing"));
  EXPECT_TRUE(param(animal, "Eating"));
  EXPECT_FALSE(param(animal, "EatingEnd"));
  EXPECT_EQ(zebra(animal, "pos"), 4);
  EXPECT_LT(flatDistance(object(animal)["position"], at), 0.01f);
}

}  // namespace
}  // namespace test
