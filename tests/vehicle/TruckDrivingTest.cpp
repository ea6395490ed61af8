// How the four trucks drive: off the line, up to speed, to a stop, at rest, in reverse.
#include <cmath>

#include "TestTrack.h"

namespace {

using test::json;

class Driving : public test::TestTrack {};

TEST_F(Driving, EachTruckReachesSpeedInTimeAndStopsShort) {
  struct Band {
    float to40Low, to40High;  // seconds from rest to 40 km/h
    float stopHigh;           // metres from 40 km/h to rest, brake down
  };
  // Index 0 has the best pull and top speed, index 2 the weakest pull.
  const Band bands[] = {{4, 10, 16}, {4.5, 12, 16}, {5, 14, 16}, {4, 10, 16}};
  seconds(1);  // settle on the springs
  drive(1, 0, 0);
  float reached[4] = {-1, -1, -1, -1};
  for (int tenth = 1; tenth <= 250; ++tenth) {
    seconds(0.1);
    for (int i = 0; i < 4; ++i)
      if (reached[i] < 0 && speed(test::kTrucks[i]) >= 40) reached[i] = tenth / 10.f;
    if (std::all_of(std::begin(reached), std::end(reached), [](float r) { return r > 0; })) break;
  }
  // Hold everyone at 40 km/h or more, then brake all at once from their speeds.
  float startZ[4], startSpeed[4];
  drive(0, 1, 0);
  for (int i = 0; i < 4; ++i) {
    startZ[i] = position(test::kTrucks[i]).z;
    startSpeed[i] = speed(test::kTrucks[i]);
  }
  seconds(6);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(test::kTrucks[i]);
    EXPECT_GE(reached[i], bands[i].to40Low);
    EXPECT_LE(reached[i], bands[i].to40High);
    EXPECT_NEAR(speed(test::kTrucks[i]), 0, 0.5);
    // Scaled to a stop from 40 km/h: braking distance grows with the square of the speed.
    const float scale = (40.f * 40.f) / (startSpeed[i] * startSpeed[i]);
    EXPECT_LE((position(test::kTrucks[i]).z - startZ[i]) * scale, bands[i].stopHigh);
    EXPECT_EQ(get(test::kTrucks[i], "VehicleController", "wheelsOnGround"), 4);
  }
  EXPECT_LT(reached[0], reached[2]) << "truck 0 pulls harder than truck 2";
}

TEST_F(Driving, TopSpeedsFollowTheGaragesOrder) {
  seconds(0.5);
  drive(1, 0, 0);
  seconds(40);
  const float top0 = speed("Truck"), top1 = speed("Truck1"), top2 = speed("Truck2");
  EXPECT_GT(top0, top1);
  EXPECT_GT(top1, top2 - 0.5f);
  EXPECT_LT(top0, 95) << "a heavy truck";
  EXPECT_GT(top2, 55);
}

TEST_F(Driving, NoLaunchFromRest) {
  seconds(1);
  drive(1, 0, 0);
  // At 2.8 m/s² at most, 0.5 s from rest is under 1.4 m/s (5 km/h) with margin for none of it
  // coming as one push.
  float last = 0;
  for (int step = 1; step <= 25; ++step) {
    send({{"cmd", "step"}, {"frames", 1}, {"dt", 0.02}});
    for (const char* truck : test::kTrucks) {
      const float v = speed(truck);
      EXPECT_LT(v, 0.6f + step * 0.02f * 3.0f * 3.6f) << truck << " at step " << step;
      if (std::string(truck) == "Truck") {
        EXPECT_LT(v - last, 1.0f) << "no single step adds more than 1 km/h";
        last = v;
      }
    }
  }
  EXPECT_GT(speed("Truck"), 1) << "it does move";
}

TEST_F(Driving, AtRestItNeitherShakesNorCreeps) {
  struct Case {
    const char* name;
    const char* truck;
    bool driveFirst;
    bool handbrake;
  };
  const Case cases[] = {
      {"flat, after a drive and a stop", "Truck", true, false},
      {"15 degree slope, handbrake on", "SlopeTruck", false, true},
  };
  // Both at once: the slope truck stands while the flat one drives and stops.
  drive(0.6f, 0, 0);
  seconds(4);
  drive(0, 1, 0, true);
  seconds(4);
  drive(0, 0, 0, true);
  seconds(2);  // within 2 s of stopping
  engine::vec3 before[2];
  for (int i = 0; i < 2; ++i) before[i] = position(cases[i].truck);
  for (int tick = 0; tick < 10; ++tick) {
    seconds(0.2);
    for (const Case& c : cases) EXPECT_LT(std::abs(speed(c.truck)), 0.05f * 3.6f) << c.name;
  }
  for (int i = 0; i < 2; ++i) {
    const engine::vec3 moved = position(cases[i].truck) - before[i];
    // Below 0.05 m/s all along: the body's own velocity reads the springs' push against
    // gravity at the end of a step, so the distance tells.
    EXPECT_LT(glm::length(moved), 0.05f * 2) << cases[i].name << ": crept over 2 s";
    EXPECT_LT(glm::length(moved), 0.01f) << cases[i].name << ": crept over 2 s";
  }
}

// On a 15° hillside, stopped: the handbrake holds it to the centimetre, the brake pedal nearly so.
TEST_F(Driving, StoppedOnASteepSlopeItStaysPut) {
  struct Case {
    const char* name;
    float brake;
    bool handbrake;
    float within;  // metres in 10 s
  };
  const Case cases[] = {{"handbrake", 0, true, 0.01f}, {"brake pedal", 1, false, 0.05f}};
  drive(0, 0, 0, true);
  seconds(2);  // it settles on its springs
  for (const Case& c : cases) {
    drive(0, c.brake, 0, c.handbrake);
    seconds(0.5);
    const engine::vec3 before = position("SlopeTruck");
    seconds(10);
    EXPECT_LT(glm::length(position("SlopeTruck") - before), c.within) << c.name;
  }
}

TEST_F(Driving, ReversesAfterAGearToggle) {
  seconds(1);
  send({{"cmd", "dashboard"}, {"button", "gear"}});
  json v = send({{"cmd", "vehicle"}});
  EXPECT_EQ(v["gear"], -1);
  const float z0 = position("Truck").z;
  drive(1, 0, 0);
  seconds(4);
  v = send({{"cmd", "vehicle"}});
  EXPECT_LT(v["speed"].get<float>(), -5);
  EXPECT_GT(v["speed"].get<float>(), -20) << "reverse is slow";
  EXPECT_LT(position("Truck").z, z0 - 4);
  for (const char* truck : test::kTrucks) EXPECT_EQ(get(truck, "VehicleController", "gear"), -1) << "every truck toggles";
  drive(0, 1, 0);
  seconds(3);
  send({{"cmd", "dashboard"}, {"button", "gear"}});
  drive(1, 0, 0);
  seconds(2);
  v = send({{"cmd", "vehicle"}});
  EXPECT_EQ(v["gear"], 1);
  EXPECT_GT(v["speed"].get<float>(), 3);
}

TEST_F(Driving, TurnsWithoutTippingOver) {
  seconds(1);
  drive(1, 0, 0);
  seconds(6);
  drive(0.5f, 0, 1);
  const float yaw0 = send({{"cmd", "vehicle"}})["yaw"].get<float>();
  seconds(3);
  const json v = send({{"cmd", "vehicle"}});
  EXPECT_EQ(v["wheelsOnGround"], 4) << "no wheel lifted in a normal turn";
  const float turned = std::fmod(v["yaw"].get<float>() - yaw0 + 360.f, 360.f);
  EXPECT_GT(turned, 30) << "steer right turns right";
  EXPECT_LT(turned, 330);
  const json euler = send({{"cmd", "object"}, {"path", "Truck"}})["euler"];
  const float roll = std::fmod(euler[2].get<float>() + 180.f, 360.f) - 180.f;
  EXPECT_LT(std::abs(roll), 12);
}

TEST_F(Driving, ADisabledControllerIgnoresInput) {
  seconds(1);
  send({{"cmd", "set"}, {"path", "Truck"}, {"component", "VehicleController"}, {"field", "enabled"}, {"value", false}});
  drive(1, 0, 1);
  seconds(3);
  const json v = send({{"cmd", "vehicle"}});
  EXPECT_EQ(v["enabled"], false);
  EXPECT_LT(std::abs(v["speed"].get<float>()), 0.5f);
  EXPECT_GT(speed("Truck1"), 10) << "the others still drive";
}

// The same inputs from the same start give the same drive, to the millimetre.
TEST(DrivingReplay, TheSameInputsGiveTheSameEndState) {
  auto play = [] {
    struct Run : test::TestTrack {
      using TestTrack::drive, TestTrack::position, TestTrack::seconds;
      void TestBody() override {}
    } run;
    run.seconds(0.5);
    run.drive(1, 0, 0.3f);
    run.seconds(3);
    run.drive(0.5f, 0, -1);
    run.seconds(2);
    return std::pair(run.position("Truck"), run.position("Cargo3"));
  };
  const auto first = play(), second = play();
  EXPECT_LT(glm::length(first.first - second.first), 1e-3f);
  EXPECT_LT(glm::length(first.second - second.second), 1e-3f);
}

TEST_F(Driving, RefusesBadRequests) {
  const json bad[] = {
      {{"cmd", "drive"}, {"throttle", 2}},
      {{"cmd", "drive"}, {"steer", -1.5}},
      {{"cmd", "drive"}, {"brake", "hard"}},
      {{"cmd", "drive"}, {"handbrake", "on"}},
      {{"cmd", "dashboard"}},
      {{"cmd", "dashboard"}, {"button", "horn"}},
      {{"cmd", "camera"}, {"change", 1}},
  };
  for (const json& r : bad) {
    const json reply = attempt(r);
    EXPECT_EQ(reply["ok"], false) << r.dump();
    EXPECT_TRUE(reply["error"].is_string()) << r.dump();
  }
  const json held = send({{"cmd", "drive"}, {"steer", 0.5}});
  EXPECT_EQ(held["throttle"], 0) << "a refused request changed nothing";
  EXPECT_EQ(held["steer"], 0.5);
}

}  // namespace
