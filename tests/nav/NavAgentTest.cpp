#include <future>

#include "NavFixture.h"

using engine::vec3;

namespace {

using NavAgentWalk = test::NavTest;

// Distance on the ground plane, so that a difference in height between the agent and its goal does
// not count.
float flatDistance(vec3 a, vec3 b) { return glm::distance(engine::vec2(a.x, a.z), engine::vec2(b.x, b.z)); }

// Start and goal face each other across the middle of the wall, so the direct line is blocked and
// the agent has to make a detour of at least 12 m to one side.
TEST_F(NavAgentWalk, ReachesTheFarSideOfTheWallByGoingRoundIt) {
  bake(test::groundWithWall());
  auto& agent = agentAt(vec3(0, 0, -8));
  agent.stoppingDistance = 0.5f;
  const vec3 goal(0, 0, 8);
  ASSERT_TRUE(agent.SetDestination(goal));

  // The huge first value keeps the first frame from counting as a rise in the remaining distance.
  float widest = 0, lastRemaining = 1e9f;
  int rising = 0;
  bool crossedInside = false;
  // Ends once the agent has a path and has come to rest, or after 1800 frames, which is 30 s of
  // game time. On a timeout the checks below judge wherever the agent got to.
  for (int frame = 0; frame < 60 * 30 && !(agent.hasPath() && agent.velocity() == vec3(0.f)); ++frame) {
    run(1);
    const vec3 p = agent.gameObject().position();
    widest = std::max(widest, std::abs(p.x));
    // The wall covers x from -12 to 12 and z from -0.5 to 0.5. One frame with the agent's centre
    // inside that box is enough to set the flag for good.
    crossedInside |= std::abs(p.x) < 12.f && std::abs(p.z) < 0.5f;
    // The comparison adds 0 or 1. The 0.01 m margin leaves out rounding noise, and the check after
    // the loop still allows two real rises.
    rising += agent.remainingDistance() > lastRemaining + 0.01f;
    lastRemaining = agent.remainingDistance();
  }
  const vec3 end = agent.gameObject().position();
  EXPECT_FALSE(crossedInside) << "it walked through the wall";
  EXPECT_GE(widest, 12.f) << "it went round an end of the wall";
  EXPECT_LT(agent.remainingDistance(), 1.f);
  // With a stopping distance of 0.5 this line and the next accept an end between 0.3 and 0.55 m
  // from the goal.
  EXPECT_LE(flatDistance(end, goal), agent.stoppingDistance + 0.05f) << "it stops within its stopping distance";
  EXPECT_GT(flatDistance(end, goal), agent.stoppingDistance - 0.2f) << "and not much nearer";
  EXPECT_LE(rising, 2) << "the remaining distance only falls along the way";
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());

  // It stays stopped.
  run(60);
  EXPECT_LT(glm::distance(agent.gameObject().position(), end), 0.01f);
}

TEST_F(NavAgentWalk, TurnsTowardWhereItGoes) {
  bake(test::flatGround());
  auto& agent = agentAt(vec3(0, 0, 0));
  agent.SetDestination(vec3(15, 0, 0));  // along +X: a yaw of 90 degrees
  run(90);
  // A forward.x of 0.98 or more means within about 11.5 degrees of +X, and a forward.y near zero
  // means the agent turned without tilting.
  const vec3 forward = agent.gameObject().forward();
  EXPECT_NEAR(forward.x, 1.f, 0.02f);
  EXPECT_NEAR(forward.y, 0.f, 1e-4f);
}

TEST_F(NavAgentWalk, ReportsNoRemainingDistanceWithoutADestination) {
  bake(test::flatGround());
  auto& agent = agentAt(vec3(2, 0, 2));
  run(5);
  EXPECT_EQ(agent.remainingDistance(), 0.f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());

  agent.SetDestination(vec3(10, 0, 2));
  run(5);
  // The way is 10 - 2 = 8 m. The margin covers what the agent walks in the five frames since it
  // was sent off.
  EXPECT_NEAR(agent.remainingDistance(), 8.f, 0.5f);
  agent.ResetPath();
  EXPECT_EQ(agent.remainingDistance(), 0.f);
  const vec3 at = agent.gameObject().position();
  run(30);
  EXPECT_LT(glm::distance(agent.gameObject().position(), at), 0.01f) << "a reset path stops the agent on the spot";

  // The driver's view of it.
  const engine::TypeInfo* type = engine::TypeRegistry::find("NavAgent");
  // An assertion that stops the test, because the lines below dereference the type.
  ASSERT_TRUE(type);
  for (const char* name : {"destination", "speed", "remainingDistance", "enabled"}) EXPECT_TRUE(type->field(name)) << name;
  EXPECT_TRUE(type->field("remainingDistance")->readOnly);
  EXPECT_EQ(type->field("remainingDistance")->get(&agent, rt.refs()), 0.f);
}

// Covers both ways of switching an agent off: through the component itself and through the object
// that holds it. Both agents get their destination first, so one that ignored the switch would
// have somewhere to go.
TEST_F(NavAgentWalk, ADisabledAgentOrOneOnAnInactiveObjectStandsStill) {
  bake(test::flatGround());
  auto& disabled = agentAt(vec3(-5, 0, 0), "disabled");
  auto& hidden = agentAt(vec3(5, 0, 0), "hidden");
  disabled.SetDestination(vec3(-5, 0, 15));
  hidden.SetDestination(vec3(5, 0, 15));
  disabled.setEnabled(false);
  hidden.gameObject().setActive(false);
  const vec3 disabledAt = disabled.gameObject().position(), hiddenAt = hidden.gameObject().position();
  run(120);
  EXPECT_EQ(disabled.gameObject().position(), disabledAt);
  EXPECT_EQ(hidden.gameObject().position(), hiddenAt);
  EXPECT_LT(flatDistance(disabledAt, vec3(-5, 0, 0)), 0.01f);
  // Being switched off takes an agent out of the navigation's count, not just out of motion.
  EXPECT_EQ(nav.agentCount(), 0u);

  // Enabled again, it takes up its destination.
  disabled.setEnabled(true);
  run(120);
  EXPECT_GT(disabled.gameObject().position().z, 3.f);
}

TEST_F(NavAgentWalk, DestroyingAnAgentMidWalkIsSafe) {
  bake(test::groundWithWall());
  auto& doomed = agentAt(vec3(-2, 0, -8), "doomed");
  auto& other = agentAt(vec3(2, 0, -8), "other");
  doomed.SetDestination(vec3(0, 0, 8));
  other.SetDestination(vec3(0, 0, 8));
  run(60);
  rt.destroy(doomed.gameObject());
  // The count is read after a frame, so the test does not require destroy to take effect within
  // the call.
  run(1);
  EXPECT_EQ(nav.agentCount(), 1u);
  // walk returns its limit of 3600 when the agent never arrives, so a result below 1800 means a
  // real arrival within 30 s.
  EXPECT_EQ(walk(other) < 60 * 30, true) << "the other agent still arrives";

  // And the component alone, and an object destroyed while its agent waits for the mesh.
  auto& third = agentAt(vec3(0, 0, -8), "third");
  third.SetDestination(vec3(5, 0, -8));
  run(2);
  // Destroys only the component and leaves its object in place. The count must fall back to the
  // one agent that has already arrived.
  rt.destroy(third);
  run(2);
  EXPECT_EQ(nav.agentCount(), 1u);
}

TEST_F(NavAgentWalk, MovedByHandItWarpsAndWalksOnFromThere) {
  bake(test::groundWithWall());
  auto& agent = agentAt(vec3(0, 0, -8));
  agent.SetDestination(vec3(-15, 0, -8));
  run(30);
  // Moves the object directly, without telling the agent, which has to notice the jump by itself
  // in the next frame.
  agent.gameObject().setPosition(vec3(0, 0, 8));  // the far side of the wall
  run(1);
  EXPECT_LT(flatDistance(agent.gameObject().position(), vec3(0, 0, 8)), 0.1f) << "the crowd did not pull it back";
  // The goal was only 15 m from the start, so more than 20 shows that the distance was worked out
  // again from the new place.
  EXPECT_GT(agent.remainingDistance(), 20.f) << "the way back round the wall";
  EXPECT_LT(walk(agent), 60 * 30);
  EXPECT_LT(flatDistance(agent.gameObject().position(), vec3(-15, 0, -8)), 0.1f);
}

// Checks two ways of stopping that keep the destination: a time scale of zero, which must freeze
// the position exactly, and a speed of zero, which lets the agent brake first.
TEST_F(NavAgentWalk, StandsStillWhileTheGameIsPausedAndAtSpeedZero) {
  bake(test::flatGround());
  auto& agent = agentAt(vec3(0, 0, -10));
  agent.SetDestination(vec3(0, 0, 10));
  run(30);
  const vec3 at = agent.gameObject().position();
  engine::Time::setTimeScale(0);
  run(30);
  // The time scale is set through static calls rather than on this runtime, so leaving it at 0
  // would freeze the rest of this test and could reach later ones.
  engine::Time::setTimeScale(1);
  EXPECT_EQ(agent.gameObject().position(), at);

  agent.speed = 0;
  run(60);  // it brakes, then halts
  const vec3 halted = agent.gameObject().position();
  run(30);
  EXPECT_LT(glm::distance(agent.gameObject().position(), halted), 0.001f);
  EXPECT_GT(agent.remainingDistance(), 5.f) << "a halted agent keeps its destination";
  agent.speed = 7;
  EXPECT_LT(walk(agent), 60 * 10);
}

TEST_F(NavAgentWalk, ADestinationFarFromTheNavmeshIsRefused) {
  bake(test::flatGround());
  auto& agent = agentAt(vec3(0, 0, 0));
  run(1);
  // The ground ends at x = 20, so this point lies 180 m beyond it. A refusal must also leave no
  // path and no remaining distance behind.
  EXPECT_FALSE(agent.SetDestination(vec3(200, 0, 0)));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.f);
}

TEST_F(NavAgentWalk, FollowsTheReliefOfATerrain) {
  const auto field = engine::HeightField::fromDescription(
      R"({"resolution": 65, "size": [120, 120], "amplitude": 5, "frequency": 0.02, "octaves": 3, "seed": 7})", "test/hills");
  engine::NavGeometry g;
  g.addWalkable(*field->toMesh());
  bake(g);
  // Start and goal take their heights from the same field the mesh was baked from, so both lie on
  // the surface. They are about 106 m apart, some 18 s at speed 6, well inside the 40 s limit.
  auto& agent = agentAt(vec3(20, field->heightAt(20, 20), 20));
  agent.speed = 6;
  const vec3 goal(100, field->heightAt(100, 90), 90);
  ASSERT_TRUE(agent.SetDestination(goal));
  float worst = 0;
  for (int frame = 0; frame < 60 * 40 && !(agent.hasPath() && agent.velocity() == vec3(0.f)); ++frame) {
    run(1);
    const vec3 p = agent.gameObject().position();
    // Keeps the largest gap, up or down, between the agent and the true terrain below it. A single
    // bad frame on the way therefore fails the test, even if the end point is right.
    worst = std::max(worst, std::abs(p.y - field->heightAt(p.x, p.z)));
  }
  EXPECT_LT(flatDistance(agent.gameObject().position(), goal), 0.1f);
  EXPECT_LT(worst, 0.35f) << "it neither floats over the hills nor sinks into them";
}

// The automation driver's way in: fields and operations by name, values as JSON.
TEST_F(NavAgentWalk, TheFieldTableDrivesAnAgent) {
  bake(test::flatGround());
  auto& agent = agentAt(vec3(0, 0, 0));
  const engine::TypeInfo& type = *engine::TypeRegistry::find("NavAgent");
  // Reads a field by name as JSON, the form in which the checks below compare values.
  const auto get = [&](const char* field) { return type.field(field)->get(&agent, rt.refs()); };
  type.field("speed")->set(&agent, 5.f, rt.refs());
  type.field("destination")->set(&agent, engine::json::array({6, 0, 0}), rt.refs());
  run(2);
  EXPECT_NEAR(get("remainingDistance").get<float>(), 6.f, 0.3f);
  EXPECT_EQ(get("destination"), engine::json::array({6.f, 0.f, 0.f}));
  EXPECT_EQ(get("speed"), 5.f);
  // Writing to a read-only field must throw rather than be ignored.
  EXPECT_THROW(type.field("remainingDistance")->set(&agent, 3.f, rt.refs()), engine::FieldError);

  // The outer array is the argument list and the inner one the position, so a method with one
  // vector parameter takes an array within an array.
  EXPECT_EQ(type.method("SetDestination")->call(&agent, engine::json::array({engine::json::array({-6, 0, 0})}), rt.refs()),
            true);
  run(2);
  // The frames walked toward x = 6 have left the agent slightly right of the origin, so the goal
  // at -6 is a little more than 6 m away.
  EXPECT_GT(get("remainingDistance").get<float>(), 6.f);
  type.method("Stop")->call(&agent, engine::json::array(), rt.refs());
  EXPECT_EQ(get("remainingDistance"), 0.f);
  EXPECT_EQ(get("hasPath"), false);

  type.field("enabled")->set(&agent, false, rt.refs());
  // No frame runs in between: disabling through the table must take the agent out at once.
  EXPECT_EQ(nav.agentCount(), 0u);
}

// Three agents crossing one another's ways, twice from the start: the same end positions.
std::vector<vec3> crossingRun() {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::Navigation& nav = ctx.make<engine::Navigation>();
  nav.setAutoBake(false);
  nav.bakeAsync(test::groundWithWall());
  EXPECT_TRUE(nav.waitUntilReady());
  const vec3 starts[] = {{-6, 0, -8}, {6, 0, -8}, {0, 0, 8}};
  const vec3 goals[] = {{6, 0, 8}, {-6, 0, 8}, {0, 0, -8}};
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& o = rt.createObject("agent" + std::to_string(i));
    o.setPosition(starts[i]);
    agents.push_back(&o.addComponent<engine::NavAgent>());
    agents.back()->SetDestination(goals[i]);
  }
  for (int f = 0; f < 300; ++f) rt.frame(1.f / 60);
  std::vector<vec3> out;
  for (auto* a : agents) out.push_back(a->gameObject().position());
  return out;
}

TEST(NavDeterminism, TheSameInputsGiveTheSameEndPositions) {
  // A plain TEST does not run the fixture's suite setup, so the types are registered here.
  engine::registerNavTypes();
  const auto first = crossingRun();
  const auto second = crossingRun();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Compared without a tolerance: the smallest difference between the runs counts as a failure.
    EXPECT_EQ(first[i], second[i]) << "agent " << i;
    EXPECT_GT(glm::distance(first[i], vec3(0)), 1.f) << "agent " << i << " moved somewhere";
  }
}

TEST_F(NavAgentWalk, TheBakeRunsOffTheFrameAndAgentsWaitForIt) {
  // Other tests bake this same geometry. A cached mesh would be ready at once, and the test could
  // not observe a bake in progress.
  engine::navcache::clear();
  std::promise<void> release;
  // A shared future can be copied into the hook and waited on more than once. Once the promise is
  // fulfilled, later waits return immediately.
  std::shared_future<void> released = release.get_future().share();
  nav.setBakeHook([released] { released.wait(); });  // the worker holds until the test lets go

  auto& agent = agentAt(vec3(0, 0, -8));
  agent.SetDestination(vec3(0, 0, 8));
  nav.setGeometrySource([] { return test::groundWithWall(); });
  nav.setAutoBake(true);
  run(1);  // this frame starts the bake and returns while the worker waits
  EXPECT_TRUE(nav.isBaking());
  EXPECT_FALSE(nav.isReady());
  run(30);
  EXPECT_EQ(agent.gameObject().position(), vec3(0, 0, -8)) << "no movement without a navmesh";
  EXPECT_TRUE(agent.pathPending());
  EXPECT_GT(agent.remainingDistance(), 15.f) << "not yet there";

  // Has to come before waitUntilReady, which would otherwise wait for a worker that is itself
  // waiting for this signal.
  release.set_value();
  ASSERT_TRUE(nav.waitUntilReady());
  EXPECT_LT(walk(agent), 60 * 30);
  EXPECT_LT(flatDistance(agent.gameObject().position(), vec3(0, 0, 8)), 0.1f);
}

TEST_F(NavAgentWalk, ANewSceneBakesAgainAndTheSameLevelComesFromTheCache) {
  bool walled = true;
  // Captures the flag by reference, so flipping it changes what the next scene's bake is given.
  nav.setGeometrySource([&] { return walled ? test::groundWithWall() : test::flatGround(); });
  nav.setAutoBake(true);
  // A scene swapped in as a scene load does it, with one agent standing where the wall was.
  auto swapIn = [&](const char* name) {
    engine::SceneObject& root = rt.createObject(name, nullptr, true);
    engine::SceneObject& walker = rt.createObject("walker", &root);
    // Inside the wall's half thickness of 0.5 m. On the walled mesh this spot is carved out, on
    // the open one it is plain ground, so an agent handled with the wrong mesh would be shifted.
    walker.setPosition(vec3(0, 0, 0.2f));
    walker.addComponent<engine::NavAgent>();
    rt.replaceScene({&root}, 1);
    return walker.getComponent<engine::NavAgent>();
  };
  swapIn("walled level");
  run(1);
  ASSERT_TRUE(nav.waitUntilReady());
  // Kept so that the checks below can tell whether a later mesh is this very object or another
  // one.
  const auto first = nav.navMesh();

  // The open level: its agent waits for its own navmesh, not pushed out of the old wall.
  walled = false;
  engine::NavAgent* walker = swapIn("open level");
  run(1);
  ASSERT_TRUE(nav.waitUntilReady());
  EXPECT_NE(nav.navMesh(), first);
  run(2);
  EXPECT_TRUE(walker->isOnNavMesh());
  EXPECT_LT(flatDistance(walker->gameObject().position(), vec3(0, 0, 0.2f)), 0.01f);

  // The first level again: from the cache, ready in the frame that starts it.
  walled = true;
  swapIn("walled level again");
  run(1);
  // Asked after one frame and without waiting, so only a mesh that needed no background bake can
  // pass.
  EXPECT_TRUE(nav.isReady());
  EXPECT_FALSE(nav.isBaking());
  EXPECT_EQ(nav.navMesh(), first);
}

}  // namespace
