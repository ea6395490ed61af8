// The route guide on the in-game panel: the arrow turns from the truck's heading toward the
// shown marker and the distance under it reads the metres to it; after the last marker it
// shows the way to the parking place.
#include "RoutePlay.h"

namespace {

using test::json;

class RouteGuide : public test::RoutePlay {
 protected:
  static constexpr const char* kGuide = "Canvas/GamePlayPanel/RouteGuide";
  float bearing() { return get(kGuide, "RouteGuide", "bearing"); }
  float arrowTurn() { return get(std::string(kGuide) + "/Arrow", "Drawing", "rotation"); }
  std::string distanceText() { return send({{"cmd", "ui"}, {"path", std::string(kGuide) + "/Distance"}})["text"]; }
};

TEST_F(RouteGuide, TheArrowTurnsTowardTheShownMarkerAndReadsItsDistance) {
  struct Case {
    float x, z, yaw;  // the truck
    float bearing, metres;  // toward marker 1 at the origin
  };
  const Case cases[] = {
      {0, -20, 0, 0, 20},                          // straight ahead
      {10, -10, 0, -45, 14.14f},                   // ahead on the left
      {10, -10, 30, -75, 14.14f},                  // turned right, so further left
      {-20, 0, 0, 90, 20},                         // square on the right
      {0, 25, 0, 180, 25},                         // behind
      {-6, -8, -90, 126.87f, 10},                  // turned left: ahead and right becomes behind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "truck at " << c.x << ", " << c.z << " yaw " << c.yaw);
    teleport("Truck", c.x, test::kTruckRestY + 0.3f, c.z, c.yaw);
    steps(3);
    const float turn = std::remainder(bearing() - c.bearing, 360.f);
    EXPECT_LT(std::abs(turn), 2.f) << bearing();
    EXPECT_FLOAT_EQ(arrowTurn(), bearing());
    const float metres = get(kGuide, "RouteGuide", "distance");
    EXPECT_NEAR(metres, c.metres, 1.f);
    EXPECT_EQ(distanceText(), std::to_string(int(std::lround(c.metres))) + " m");
  }
}

TEST_F(RouteGuide, AfterTheLastMarkerItShowsTheWayToTheParkingPlace) {
  driveThrough(17);
  EXPECT_EQ(get(kGuide, "RouteGuide", "target")[2], 30.f) << "the third marker, once the second is reached";
  driveThrough(33);
  ASSERT_EQ(get(test::kList, "CylinderScript", "i"), 2);
  const json truck = this->truck();
  EXPECT_EQ(get(kGuide, "RouteGuide", "towardParking"), true);
  EXPECT_EQ(get(kGuide, "RouteGuide", "target")[2], 60.f);
  EXPECT_NEAR(get(kGuide, "RouteGuide", "distance").get<float>(), 60.f - truck["position"][2].get<float>(), 1.f);
}

}  // namespace
