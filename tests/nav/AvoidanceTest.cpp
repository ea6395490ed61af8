// Agents walking head-on along one line swap sides at every quality of avoidance that steers,
// passing each other without walking through. (Without it they are only pushed apart, and two
// meeting head-on can block each other.)
#include "NavFixture.h"

namespace test {
namespace {

class NavAvoidance : public NavTest, public ::testing::WithParamInterface<int> {};

TEST_P(NavAvoidance, HeadOnAgentsSwapSides) {
  bake(flatGround());
  engine::NavAgent& a = agentAt({0, 0, -8}, "a");
  engine::NavAgent& b = agentAt({0, 0, 8}, "b");
  for (engine::NavAgent* agent : {&a, &b}) {
    agent->avoidanceQuality = GetParam();
    agent->speed = 2.f;
  }
  run(1);
  a.SetDestination({0, 0, 8});
  b.SetDestination({0, 0, -8});
  float closest = 1e9f;
  for (int i = 0; i < 60 * 30 && (a.remainingDistance() > 0.3f || b.remainingDistance() > 0.3f); ++i) {
    run(1);
    closest = std::min(closest, glm::distance(a.gameObject().position(), b.gameObject().position()));
  }
  EXPECT_LT(glm::distance(a.gameObject().position(), engine::vec3(0, 0, 8)), 0.5f);
  EXPECT_LT(glm::distance(b.gameObject().position(), engine::vec3(0, 0, -8)), 0.5f);
  EXPECT_GT(closest, 0.8f * (a.radius + b.radius)) << "steered round each other";
}

INSTANTIATE_TEST_SUITE_P(Qualities, NavAvoidance, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace test
