// The autopilot on the test bend's straight start with hazards set down before the play: two
// animals grazing on both edges of the road with room for the truck between them, which it
// passes without standing for them; two mines whose gap is too narrow for the truck and its
// margin, which it goes round, touching neither.
#include "AutopilotFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace test {
namespace {

using engine::vec3;

constexpr float kHazardsZ = 38;  // metres along the straight start (the truck sets off at z 22, x 40)

struct Hazard {
  const char* tag;
  vec3 position;
};

struct PassingPlay {
  tools::PlayReport report;
  int touches = 0;
  float crossingX = 0;  // where the truck's origin was as it came level with the hazards
};

// A zebra's body (0.7 m by 2.1 m, facing along the road) or a mine's half-metre sphere, each with
// a trigger as big as itself that counts the truck's touches.
engine::SceneObject& setDown(engine::Runtime& rt, const Hazard& h) {
  engine::SceneObject& o = rt.createObject(h.tag);
  o.setTag(h.tag);
  o.setPosition(h.position);
  const bool animal = std::string(h.tag) == "Animals";
  for (const bool trigger : {false, true}) {
    if (!animal && !trigger) continue;  // a mine is a trigger only, as the game's are
    engine::Collider* c = nullptr;
    if (animal) {
      auto& box = o.addComponent<engine::BoxCollider>();
      box.size = vec3(0.7f, 1.35f, 2.1f);
      box.center = vec3(0, 0.7f, 0);
      c = &box;
    } else {
      auto& sphere = o.addComponent<engine::SphereCollider>();
      sphere.radius = 0.5f;
      c = &sphere;
    }
    c->isTrigger = trigger;
  }
  o.addComponent<PlayerTouches>();
  return o;
}

class AutopilotPassing : public PilotedPlay {
 protected:
  AutopilotPassing() : PilotedPlay(kCurveContent) {}
  // With the test rules, which name the stand-in mines' tag.
  PassingPlay playPast(const std::vector<Hazard>& hazards) {
    tools::Autopilot pilot(tools::AutopilotRules::load());
    start(pilot, 0);
    PassingPlay play;
    if (engine::SceneObject* bend = rt().find("StandInMine")) bend->setActive(false);  // the bend's own
    std::vector<engine::Handle<PlayerTouches>> counts;
    for (const Hazard& h : hazards) counts.emplace_back(setDown(rt(), h).getComponent<PlayerTouches>());
    bool crossed = false;
    for (int i = 0; i < 20'000 && !pilot.finished(); ++i) {
      host_->frame(0.02f);
      const engine::SceneObject* truck = rt().findWithTag("PlayerCar");
      if (truck && !crossed && truck->position().z >= kHazardsZ) {
        crossed = true;
        play.crossingX = truck->position().x;
      }
    }
    play.report = pilot.report();
    for (const auto& c : counts) play.touches += c ? c->touches : 100;
    return play;
  }
};

TEST_F(AutopilotPassing, GoesBetweenTwoGrazingAnimalsWithoutWaitingForThem) {
  // Their bodies 5.3 m apart: room for the 2.3 m truck and a margin each side, slowly.
  const PassingPlay play = playPast({{"Animals", {37.f, 0, kHazardsZ}}, {"Animals", {43.f, 0, kHazardsZ}}});
  EXPECT_TRUE(play.report.completed()) << play.report.json().dump();
  EXPECT_EQ(play.touches, 0);
  EXPECT_LT(play.report.standingSeconds, 4) << "it passes them, it does not wait for them to move";
  EXPECT_NEAR(play.crossingX, 40.f, 1.2f) << "between them, not round one";
}

TEST_F(AutopilotPassing, GoesRoundTwoMinesWhoseGapIsTooNarrow) {
  // 2.5 m between their spheres: the truck would fit, its margin off the mines would not.
  const PassingPlay play = playPast({{"StandInMine", {39.5f, 0.25f, kHazardsZ}}, {"StandInMine", {43.f, 0.25f, kHazardsZ}}});
  EXPECT_TRUE(play.report.completed()) << play.report.json().dump();
  EXPECT_EQ(play.touches, 0);
  const bool round = play.crossingX < 39.5f - 0.5f - 1.15f || play.crossingX > 43.f + 0.5f + 1.15f;
  EXPECT_TRUE(round) << "came level with the mines at x " << play.crossingX << ", between them";
}

}  // namespace
}  // namespace test
