// The parking place's edge markings light piece by piece as the gauge fills, on both kinds of place.
#include <cmath>

#include "ObjectivesPlay.h"

namespace {

using test::json;

constexpr int kPieces = 6;

// The gauge's fill and the lit pieces, noted together each time either changes.
struct Reading {
  float fill;
  int lit;
};

class MarksPlay : public test::ObjectivesPlay {
 protected:
  explicit MarksPlay(int scene, std::string place) : ObjectivesPlay(scene), place_(std::move(place)) {}
  int lit() { return get(place_, "ParkingMarks", "lit"); }
  json reading() { return {fill(), lit()}; }
  // Every reading lights whole pieces in step with the fill, none ahead of it.
  void expectInStep(const std::vector<json>& seen) {
    for (const json& r : seen)
      EXPECT_EQ(r[1].get<int>(), int(std::floor(r[0].get<float>() * kPieces + 1e-3f))) << r.dump();
  }
  std::string place_;
};

class ZoneMarks : public MarksPlay {
 protected:
  ZoneMarks() : MarksPlay(test::kZoneScene, "ParkingPlace") {}
};

class SensorMarks : public MarksPlay {
 protected:
  SensorMarks() : MarksPlay(test::kSensorScene, "SensorPlace") {}
};

TEST_F(ZoneMarks, LightWithEachCountedPieceAndAllAtFull) {
  unload();
  EXPECT_EQ(lit(), 0);
  const std::vector<json> seen = driveTo(5.1f, [&] { return reading(); });
  expectInStep(seen);
  EXPECT_EQ(seen.back(), (json{1.f, kPieces}));
  EXPECT_GE(seen.size(), 4u) << "lit in steps on the way in";
}

TEST_F(SensorMarks, LightOneByOneAsTheGaugeFillsAndGoOutWhenItEmpties) {
  unload();
  teleport("Truck", 0, test::kTruckRestY, 10);
  seconds(1);
  std::vector<json> seen = driveTo(33.8f, [&] { return reading(); });
  for (int i = 0; i < 600 && lit() < kPieces; ++i) {
    steps(1);
    if (reading() != seen.back()) seen.push_back(reading());
  }
  expectInStep(seen);
  std::vector<int> counts;
  for (const json& r : seen)
    if (counts.empty() || counts.back() != r[1].get<int>()) counts.push_back(r[1]);
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "one piece at a time";
  send({{"cmd", "set"}, {"path", test::kIcon}, {"component", "Image"}, {"field", "fillAmount"}, {"value", 0.4}});
  steps(1);
  EXPECT_EQ(lit(), 2) << "the marks follow the gauge down as well";
}

}  // namespace
