#pragma once
// A runtime with a Navigation that bakes the geometry a test gives it, and small levels.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"

namespace test {

// A 40 × 40 m flat ground centred on the origin.
inline engine::NavGeometry flatGround(float size = 40.f) {
  engine::NavGeometry g;
  g.addWalkable(*engine::Mesh::plane(size, size));
  return g;
}

// The ground with a wall across it at z = 0, 3 m high, from x = -12 to 12: the way from one
// side to the other goes round an end of it.
inline engine::NavGeometry groundWithWall() {
  engine::NavGeometry g = flatGround();
  g.addObstacle(*engine::Mesh::box(), glm::translate(glm::mat4(1.f), engine::vec3(0, 1.5f, 0)) *
                                          glm::scale(glm::mat4(1.f), engine::vec3(24, 3, 1)));
  return g;
}

class NavTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::registerNavTypes(); }
  void SetUp() override {
    nav.setAutoBake(false);
  }

  void bake(engine::NavGeometry geometry) {
    nav.bakeAsync(std::move(geometry));
    ASSERT_TRUE(nav.waitUntilReady()) << nav.lastError();
  }
  engine::NavAgent& agentAt(engine::vec3 position, const char* name = "agent") {
    engine::SceneObject& o = rt.createObject(name);
    o.setPosition(position);
    return o.addComponent<engine::NavAgent>();
  }
  void run(int frames, float dt = 1.f / 60) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
  }
  // Frames until the agent has arrived (or the limit); the frames it took.
  int walk(engine::NavAgent& agent, int limit = 60 * 60) {
    for (int i = 1; i <= limit; ++i) {
      run(1);
      if (agent.hasPath() && !agent.pathPending() && agent.velocity() == engine::vec3(0.f) &&
          agent.remainingDistance() <= std::max(agent.stoppingDistance, 0.05f))
        return i;
    }
    return limit;
  }

  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::Navigation& nav = ctx.make<engine::Navigation>();
};

}  // namespace test
