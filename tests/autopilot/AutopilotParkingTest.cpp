// Parking when the truck stands past the place: it comes round (backing up or turning) and
// drives in again along the place's axis and parks. The fixture moves the truck and its load before the play starts.
#include "AutopilotFixture.h"
#include "engine/physics/Rigidbody.h"

namespace test {
namespace {

using AutopilotParking = PilotedPlay;

TEST_F(AutopilotParking, ComesBackAndParksWhenStandingPastThePlace) {
  tools::Autopilot pilot(tools::AutopilotRules::builtIn());
  start(pilot, 0);
  // Level 1's place runs 8 m on along +Z from its entrance: the truck stands 4 m past it.
  engine::SceneObject* truck = rt().findWithTag("PlayerCar");
  engine::SceneObject* place = rt().findPath("Level1/Destination/ParkingPlace");
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(place, nullptr);
  const engine::vec3 entrance = place->position();
  constexpr float kRestHeight = 1.05f;  // the truck's origin above the ground it stands on
  const engine::vec3 past = entrance + engine::vec3(0, kRestHeight + 0.05f, 12) - truck->position();
  std::vector<engine::SceneObject*> moved = rt().findAllWithTag("Assests");
  moved.push_back(truck);
  for (engine::SceneObject* body : moved)
    if (auto* rb = body->getComponent<engine::Rigidbody>()) rb->teleport(body->position() + past, body->rotation());
  playOut(pilot);
  const tools::PlayReport& r = pilot.report();
  EXPECT_TRUE(r.completed()) << r.json().dump();
  EXPECT_LT(r.position[2], entrance.z + 10.f) << "parked in the place, not where it stood";
  EXPECT_LE(r.itemsDropped, 2);
}

}  // namespace
}  // namespace test
