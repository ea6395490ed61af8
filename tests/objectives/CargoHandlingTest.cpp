// Every load behaves alike on the road: it rides through a lane change at 30 km/h and a full stop
// from 40 km/h, and some of it goes over the side in a full-lock swerve at 50 km/h.
#include <algorithm>
#include <cmath>

#include "ObjectivesPlay.h"
#include "engine/core/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"

namespace {

class CargoHandling : public test::ObjectivesPlay {
 protected:
  // Loads the truck's bed with a fresh load, far back on the open ground, at rest.
  engine::SceneObject& load(const std::string& name) {
    teleport("Truck", 0, test::kTruckRestY, -170);
    drive(0, 1);
    seconds(0.5);
    engine::SceneObject& truck = *host_->runtime().find("Truck");
    auto cargo = engine::Assets::load<engine::Template>("templates/cargo_" + name + ".json");
    EXPECT_TRUE(cargo) << name;
    engine::SceneObject& onBed = engine::instantiate(*cargo, truck.position(), truck.rotation());
    seconds(1);
    return onBed;
  }
  int onBed(const engine::SceneObject& cargo) {
    const engine::SceneObject& truck = *host_->runtime().find("Truck");
    int n = 0;
    for (const engine::SceneObject* item : cargo.children()) {
      const engine::vec3 local = truck.inverseTransformPoint(item->position());
      n += local.y > 0.f && std::abs(local.x) < 1.3f && local.z > -2.6f && local.z < 0.9f;
    }
    return n;
  }
  // Throttle and brake toward a speed, steering as asked, for a while.
  void hold(float kmh, float steer, double s) {
    for (int i = 0; i < int(s * 25); ++i) {
      const float speed = truck()["speed"];
      const float throttle = std::clamp((kmh - speed) * 0.15f + 0.35f, 0.f, 1.f);
      send({{"cmd", "drive"}, {"throttle", speed < kmh ? throttle : 0.f}, {"brake", speed > kmh + 2 ? 0.3f : 0.f},
            {"steer", steer}});
      steps(2);
    }
  }
  void reach(float kmh) {
    for (int i = 0; i < 1000 && truck()["speed"].get<float>() < kmh - 0.5f; ++i) hold(kmh, 0, 0.04);
    hold(kmh, 0, 1);
  }
};

TEST_F(CargoHandling, EveryLoadRidesCarefulDrivingAndSpillsInAFullLockSwerve) {
  const char* loads[] = {"sandbags", "barrels", "mines", "wood", "missiles", "medical", "ammunition",
                         "missiles_medical", "missiles_ammunition"};
  unload();
  for (const char* name : loads) {
    SCOPED_TRACE(name);
    {
      engine::SceneObject& cargo = load(name);
      const int all = onBed(cargo);
      ASSERT_GE(all, 3);
      reach(30);
      hold(30, 0.35f, 1.0);  // a lane change: over, back, straight
      hold(30, -0.35f, 1.0);
      hold(30, 0, 1.5);
      EXPECT_EQ(onBed(cargo), all) << "a lane change at 30 km/h";
      reach(40);
      drive(0, 1);
      seconds(4);
      EXPECT_EQ(onBed(cargo), all) << "a stop from 40 km/h";
      host_->runtime().destroy(cargo);
      steps(1);
    }
    {
      engine::SceneObject& cargo = load(name);
      const int all = onBed(cargo);
      reach(50);
      EXPECT_EQ(onBed(cargo), all) << "up to 50 km/h";
      hold(50, 1, 1.5);  // full lock
      drive(0, 1);
      seconds(3);
      EXPECT_LT(onBed(cargo), all) << "a full-lock swerve at 50 km/h";
      host_->runtime().destroy(cargo);
      steps(1);
    }
  }
}

}  // namespace
