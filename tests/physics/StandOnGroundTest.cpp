// Pieces set down on the ground (colliders tagged "Terrain") as the scene starts, from above or
// from under it; other colliders in the way are not the ground.
#include "PhysicsScene.h"
#include "engine/physics/StandOnGround.h"

namespace test {
namespace {

class StandOnGround : public PhysicsScene {};

TEST_F(StandOnGround, SetsItsObjectOnTheGroundBelowOrAbove) {
  box("Ground", {0, 2, 0}, {100, 2, 100}).setTag("Terrain");  // its top at y = 3
  box("Roof", {0, 8, 0}, {4, 0.5f, 4});                       // in the way, not the ground
  const struct {
    const char* name;
    float x, y;
  } cases[] = {{"High", 0, 20}, {"Buried", 10, -5}, {"There", 20, 3}, {"OffTheGround", 80, 20}};
  std::vector<engine::SceneObject*> pieces;
  for (const auto& c : cases) {
    pieces.push_back(&object(c.name, {c.x, c.y, 0}));
    pieces.back()->addComponent<engine::StandOnGround>();
  }
  const std::uint32_t untouched = pieces[2]->transformVersion();
  steps(1);
  EXPECT_NEAR(pieces[0]->position().y, 3.f, 1e-3f) << "down through the roof onto the ground";
  EXPECT_NEAR(pieces[1]->position().y, 3.f, 1e-3f) << "up out of it";
  EXPECT_EQ(pieces[2]->transformVersion(), untouched) << "already standing there: left alone";
  EXPECT_EQ(pieces[3]->position().y, 20.f) << "nothing below: stays where it was put";
  EXPECT_EQ(pieces[0]->position().x, 0.f);
}

}  // namespace
}  // namespace test
