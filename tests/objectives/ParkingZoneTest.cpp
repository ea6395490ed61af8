// The four-piece parking zone, played with the real truck: driven in, dropped in, lifted out.
#include "ObjectivesPlay.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/objectives/Parking_Manager.h"

namespace {

using test::json;
using Strings = std::vector<json>;

// With 2.6 m ahead of the origin and 2.4 m behind it, the truck then covers z 2.7 to 7.7. driveTo
// stops within 0.1 m of this.
constexpr float kParkedZ = 5.1f;  // origin where the truck stands over all three markers
constexpr const char* kPlane = "ParkingPlace/Parking_Obj";
// Lifted this far, the truck clears the plane's volume (2.6 m) but not the markers' (6 m).
constexpr float kAbovePlane = 2.3f;

class ParkingZone : public test::ObjectivesPlay {
 protected:
  // Read at the plane, yet the markers' shares are in it: after the truck part has entered and
  // left all four pieces it reads -30, so the pieces keep one common count.
  int amount() { return get(kPlane, "Parking_Manager", "amount"); }
  // The main texture of the piece's renderer, and whether that renderer has its own material.
  std::string look(const std::string& piece) {
    // Gives the texture path plus " own" or " shared", so one string comparison covers both the
    // colour and whose material carries it.
    const auto* renderer = host_->runtime().findPath(piece)->getComponent<engine::MeshRenderer>();
    const auto& texture = renderer->sharedMaterial()->mainTexture;
    return (texture ? texture->path : "none") + (renderer->hasOwnMaterial() ? " own" : " shared");
  }
};

// The plane gives 10 and each marker 30, and the truck's front meets the plane first: 10, 40, 70,
// 100.
TEST_F(ParkingZone, DrivenInTheUsualOrderCountsTenFortySeventyHundredAndCompletes) {
  unload();
  playing(true);
  // driveTo notes a value when it differs from the last one read, so the list holds the changes in
  // order, without repeats.
  const Strings seen = driveTo(kParkedZ, [&] { return json(iconText()); });
  EXPECT_EQ(seen, (Strings{"0%", "10%", "40%", "70%", "100%"}));
  EXPECT_FLOAT_EQ(fill(), 1.f);
  EXPECT_TRUE(active(test::kIcon));
  EXPECT_GT(truckZ() - test::kTruckTail, 0.f) << "the truck's tail is inside the place";
  // Sounds from other sources are left out; the play controller must have played exactly one clip.
  std::vector<json> sounds;
  for (const json& e : events("sound"))
    if (e["source"] == test::kGm) sounds.push_back(e["clip"]);
  EXPECT_EQ(sounds, std::vector<json>{"audio/parking.wav"}) << "the parking sound through the play controller";
  seconds(1.5);
  EXPECT_TRUE(active("Canvas/LevelCompletePanel"));
  EXPECT_EQ(gm("oneTime"), true);
  EXPECT_EQ(gm("isGame"), false);
}

TEST_F(ParkingZone, EachCountedPieceTurnsYellowOnItsOwnRenderer) {
  unload();
  const std::string green = look("ParkingPlace/Cube3");
  // Stopping at 3.9 puts the front at 6.5, short of Cube3: 10 + 30 + 30 = 70. No play is started
  // here, and the pieces count all the same.
  driveTo(kParkedZ - 1.2f, [&] { return json(amount()); });  // over the plane and Cube1, Cube2
  EXPECT_EQ(amount(), 70);
  EXPECT_EQ(look(kPlane), "sprites/parking_yellow.png own");
  EXPECT_EQ(look("ParkingPlace/Cube1"), "sprites/parking_yellow.png own");
  EXPECT_EQ(look("ParkingPlace/Cube3"), green) << "a piece not reached keeps the shared look";
  EXPECT_EQ(green, "sprites/parking_green.png shared");
}

// Entering the plane sets the count to 10 rather than adding to it, so Cube1's earlier 30 is lost.
// Cube1 is never left, hence never entered again, and the total stops at 10 + 30 + 30 = 70.
TEST_F(ParkingZone, AMarkerBeforeThePlaneLosesItsShareWhileHeld) {
  unload();
  playing(true);
  // Held above the plane's volume with its front in Cube1 only; it drops onto the plane.
  teleport("Truck", 0, test::kTruckRestY + kAbovePlane, 5.6f - test::kTruckFront);
  // Read before the first step, while the teleport has not yet reached the triggers: this is the
  // "0%".
  Strings seen{iconText()};
  for (int i = 0; i < 150; ++i) {
    steps(1);
    if (iconText() != seen.back()) seen.push_back(iconText());
  }
  // driveTo begins with a reading of its own, which repeats the last one here; the insert below
  // skips it.
  const Strings more = driveTo(kParkedZ, [&] { return json(iconText()); });
  seen.insert(seen.end(), more.begin() + 1, more.end());
  EXPECT_EQ(seen, (Strings{"0%", "30%", "10%", "40%", "70%"}));
  EXPECT_FLOAT_EQ(fill(), 0.7f);
  // Longer than the 1.5 s after which a completed play shows its panel.
  seconds(2);
  EXPECT_EQ(gm("oneTime"), false) << "never complete while Cube1 stays held";
  EXPECT_FALSE(active("Canvas/LevelCompletePanel"));
}

// Leaving takes the plane's 10 from 100; falling back sets the count to 10, though all three
// markers are still held.
TEST_F(ParkingZone, LeavingThePlaneWithAllMarkersHeldGivesNinetyAndReenteringGivesTen) {
  unload();
  driveTo(kParkedZ, [&] { return json(amount()); });
  ASSERT_EQ(amount(), 100);
  // Lifted off the plane's volume but still inside the markers' posts; it falls back.
  teleport("Truck", 0, test::kTruckRestY + kAbovePlane, truckZ());
  Strings seen{iconText()};
  for (int i = 0; i < 150; ++i) {
    steps(1);
    if (iconText() != seen.back()) seen.push_back(iconText());
    // True on each step while the second value, 90%, is the latest, so the fill is compared before
    // the plane is entered again.
    if (seen.size() == 2) {
      EXPECT_FLOAT_EQ(fill(), 0.9f);
    }
  }
  EXPECT_EQ(seen, (Strings{"100%", "90%", "10%"}));
}

// An item that is not the truck sets isTrigger and shows the icon but adds no share; once it is
// gone, both are undone.
TEST_F(ParkingZone, ACargoItemInAPieceShowsTheIndicatorAndCountsNothing) {
  ASSERT_FALSE(active(test::kIcon));
  const std::string item = cargo().front();
  teleport(item, 0, 0.6f, 2);
  seconds(0.5);
  EXPECT_TRUE(active(test::kIcon));
  EXPECT_EQ(get(kPlane, "Parking_Manager", "isTrigger"), true);
  EXPECT_EQ(amount(), 0);
  EXPECT_EQ(iconText(), "0%");
  teleport(item, 10, 0.6f, -10);
  seconds(0.5);
  EXPECT_FALSE(active(test::kIcon));
  EXPECT_EQ(get(kPlane, "Parking_Manager", "isTrigger"), false);
  EXPECT_FLOAT_EQ(fill(), 0.f);
}

// Calls the handlers directly and runs no steps, so the order is exact and physics adds no events
// of its own.
TEST_F(ParkingZone, LeavingThePlaneFirstAfterAMarkerFirstEntryGoesBelowZero) {
  const auto piece = [&](const char* name) -> game::Parking_Manager& {
    return *host_->runtime().findPath(std::string("ParkingPlace/") + name)->getComponent<game::Parking_Manager>();
  };
  engine::Collider& truckPart = *host_->runtime().findPath("Truck/Chassis")->getComponent<engine::Collider>();
  struct Event {
    const char* piece;
    bool enters;
    const char* text;
  };
  // Each text is the count after that event. The plane's entry replaces Cube1's 30 by 10, but
  // Cube1's exit still takes 30 away: 10 + 30 + 30 - 10 - 30 - 30 - 30 = -30.
  const Event sequence[] = {{"Cube1", true, "30%"},  {"Parking_Obj", true, "10%"},  {"Cube2", true, "40%"},
                            {"Cube3", true, "70%"},  {"Parking_Obj", false, "60%"}, {"Cube1", false, "30%"},
                            {"Cube2", false, "0%"},  {"Cube3", false, "-30%"}};
  for (const Event& e : sequence) {
    SCOPED_TRACE(std::string(e.piece) + (e.enters ? " entered" : " left"));
    if (e.enters) piece(e.piece).OnTriggerEnter(truckPart);
    else piece(e.piece).OnTriggerExit(truckPart);
    EXPECT_EQ(iconText(), e.text);
  }
  EXPECT_EQ(amount(), -30);
  EXPECT_FLOAT_EQ(fill(), 0.f) << "the image keeps its fill within 0..1";
}

}  // namespace
