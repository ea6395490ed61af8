// Every cargo load the levels can carry rides loose on the truck's bed: tagged for the cargo
// watch, told apart by name, and still on the bed after a gentle drive.
#include <set>

#include "ObjectivesPlay.h"
#include "engine/core/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"

namespace {

using test::json;

class CargoLoads : public test::ObjectivesPlay {};

TEST_F(CargoLoads, EachLoadRidesOnTheBedAndIsToldApartByName) {
  const char* loads[] = {"sandbags", "barrels", "mines", "wood", "missiles", "medical", "ammunition"};
  unload();  // the scene's own sandbags leave the bed to each load in turn
  playing(true);
  std::set<std::string> everyName;
  for (const char* load : loads) {
    SCOPED_TRACE(load);
    teleport("Truck", 0, test::kTruckRestY, -20);
    seconds(0.5);
    engine::SceneObject& truck = *host_->runtime().find("Truck");
    auto cargoTemplate = engine::Assets::load<engine::Template>(std::string("templates/cargo_") + load + ".json");
    ASSERT_TRUE(cargoTemplate);
    engine::SceneObject& onBed = engine::instantiate(*cargoTemplate, truck.position(), truck.rotation());
    seconds(1);
    drive(0.3f, 0);
    seconds(2);
    drive(0, 1);
    seconds(2);
    ASSERT_GE(onBed.childCount(), 3u) << "enough items to lose three";
    for (const engine::SceneObject* item : onBed.children()) {
      EXPECT_EQ(item->tag(), "Assests") << item->name();
      EXPECT_TRUE(everyName.insert(item->name()).second) << item->name() << " is named twice";
      const engine::vec3 local = truck.inverseTransformPoint(item->position());
      EXPECT_GT(local.y, 0.f) << item->name() << " fell off the bed";
      EXPECT_LT(std::abs(local.x), 1.1f) << item->name();
      EXPECT_GT(local.z, -2.4f) << item->name();
      EXPECT_LT(local.z, 0.8f) << item->name();
    }
    EXPECT_EQ(get("Ground", "AssestsScript", "name"), json::array()) << "nothing reached the road";
    host_->runtime().destroy(onBed);
    steps(1);
  }
}

}  // namespace
