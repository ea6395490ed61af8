// Broken route pieces: named by the scene validator, and at run time one logged line and a
// piece that stands idle, never a crash or a spin.
#include <algorithm>
#include <functional>

#include "RoutePlay.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"
#include "game/objectives/CylinderScript.h"
#include "game/objectives/NavigationScript.h"
#include "game/objectives/ScriptOnCylinder.h"

namespace {

using test::json;
using Lines = std::vector<std::string>;

// Resumes one character after each hit, so overlapping matches count too: "aa" is found twice in
// "aaa". The tests use it to prove that a line was logged exactly once.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Gives false for an empty list, so a test that expects a named problem also fails when the
// validators report nothing at all.
bool mentions(const Lines& lines, const std::string& what) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
}

// Keeps the lines that name a route piece, in their order, so that problems elsewhere in the scene
// do not decide a route test.
Lines routeLines(const engine::Problems& problems) {
  Lines ours;
  for (const std::string& line : problems.lines())
    for (const char* piece : {"CylinderScript", "checkpoint marker", "NavigationScript", "RouteGuide"})
      if (line.find(piece) != std::string::npos) {
        // Leaving the inner loop here keeps a line that names two pieces from being added twice.
        ours.push_back(line);
        break;
      }
  return ours;
}

TEST(RouteValidation, TheTestSceneAndTheTemplatesAreValid) {
  app::GameHost::registerTypes();
  const engine::Problems problems =
      engine::validateScene(SR_SOURCE_DIR "/tests/route/content", 0, app::GameHost::prepareToCheck);
  EXPECT_EQ(routeLines(problems), Lines{});
}

// A list of three markers and an agent with two points, on a runtime of their own.
struct Pieces {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::SceneObject& list = rt.createObject("Checkpoints");
  game::CylinderScript& checkpoints = list.addComponent<game::CylinderScript>();
  engine::SceneObject& vehicle = rt.createObject("Jeep");
  game::NavigationScript& route = vehicle.addComponent<game::NavigationScript>();
  Pieces() {
    list.addComponent<engine::AudioSource>();
    for (int k = 0; k < 3; ++k) {
      engine::SceneObject& m = rt.createObject("Checkpoint" + std::to_string(k + 1), &list);
      m.addComponent<engine::BoxCollider>().isTrigger = true;
      m.addComponent<game::ScriptOnCylinder>();
      m.setActive(k == 0);
      checkpoints.points.emplace_back(&m);
    }
    vehicle.addComponent<engine::NavAgent>();
    rt.createObject("RaycastPoint", &vehicle);
    for (float z : {0.f, 30.f}) {
      engine::SceneObject& p = rt.createObject("Point");
      p.setPosition(engine::vec3(0, 0, z));
      route.points.emplace_back(&p);
    }
  }
  Lines problems() {
    engine::Problems p;
    game::CylinderScript::validate(checkpoints, p);
    game::NavigationScript::validate(route, p);
    return p.lines();
  }
};

// Each case breaks one thing in otherwise whole pieces and gives a part of the line expected for
// it. Other lines may appear beside it, since just the mention is checked.
TEST(RouteValidation, BrokenPiecesAreNamed) {
  struct Case {
    const char* what;
    std::function<void(Pieces&)> breakIt;
    const char* named;
  };
  const Case cases[] = {
      {"a hole in the markers", [](Pieces& p) { p.checkpoints.points[1] = {}; }, "marker 1 is missing"},
      {"no markers", [](Pieces& p) { p.checkpoints.points.clear(); }, "has no markers"},
      {"two shown at start", [](Pieces& p) { p.checkpoints.points[2]->setActive(true); }, "marker 2 is shown at start"},
      {"the first hidden", [](Pieces& p) { p.checkpoints.points[0]->setActive(false); }, "(the first) is not shown"},
      {"a marker without its volume", [](Pieces& p) { p.checkpoints.points[1]->getComponent<engine::BoxCollider>()->isTrigger = false; },
       "no trigger volume"},
      {"no route points", [](Pieces& p) { p.route.points.clear(); }, "has no route points"},
      {"a route point missing", [](Pieces& p) { p.route.points[1] = {}; }, "route point 1 is missing"},
      {"no RaycastPoint", [](Pieces& p) { p.vehicle.findChild("RaycastPoint")->setName("Sight"); }, "no child \"RaycastPoint\""},
  };
  // Checked first, so that a problem found below comes from the break and not from the pieces
  // themselves.
  EXPECT_EQ(Pieces().problems(), Lines{}) << "whole, the pieces are valid";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case so that the breaks do not pile up.
    Pieces pieces;
    c.breakIt(pieces);
    EXPECT_TRUE(mentions(pieces.problems(), c.named)) << testing::PrintToString(pieces.problems());
  }
}

TEST(RouteValidation, WithTheNavmeshAtHandAPointOffItIsNamed) {
  Pieces pieces;
  engine::Navigation& navigation = pieces.ctx.make<engine::Navigation>();
  navigation.setAutoBake(false);
  engine::NavGeometry ground;
  ground.addWalkable(*engine::Mesh::plane(60, 60), glm::mat4(1.f));
  navigation.bakeAsync(ground);
  ASSERT_TRUE(navigation.waitUntilReady());
  EXPECT_EQ(pieces.problems(), Lines{});
  pieces.route.points[1]->setPosition(engine::vec3(0, 0, 80));
  EXPECT_TRUE(mentions(pieces.problems(), "route point 1 is off the navmesh"));
}

class RouteAtRunTime : public test::RoutePlay {};

// The point is moved before this test runs any frames, so the agent meets the bad point when it
// first takes up its route.
TEST_F(RouteAtRunTime, AnAgentWithAPointOffTheNavmeshLogsOnceAndStandsIdle) {
  teleport("Agents/Shuttle/Points/Point2", 500, 0, 500);
  testing::internal::CaptureStderr();
  seconds(6);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("NavigationScript 'Jeep': route point 1 is off the navmesh; it stands idle"), std::string::npos) << log;
  // Six seconds give a check repeated on each frame ample time to log again. The count covers the
  // whole log, so a second agent falling idle would fail it too.
  EXPECT_EQ(count(log, "stands idle"), 1) << log;
  EXPECT_EQ(get(jeep("Shuttle"), "NavigationScript", "working"), false);
  EXPECT_EQ(cpCounter("Shuttle"), 0);
  EXPECT_NEAR(agentZ("Shuttle"), 0.3f, 0.2f) << "it never set off";
}

// Unlike a point off the navmesh, this one passes that check but no path leads to it. The agent
// has to tell the two apart, hence the different log line.
TEST_F(RouteAtRunTime, AnAgentWithAPointItCannotReachLogsOnceAndStandsIdle) {
  teleport("Agents/Halter/Points/Point2", -80, 3, 80);  // on the island's top
  testing::internal::CaptureStderr();
  seconds(6);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("NavigationScript 'Jeep': route point 1 cannot be reached; it stands idle"), std::string::npos) << log;
  EXPECT_EQ(count(log, "stands idle"), 1) << log;
  EXPECT_EQ(get(jeep("Halter"), "NavigationScript", "working"), false);
  EXPECT_NEAR(agentZ("Halter"), 0.3f, 0.2f) << "it never set off";
}

// The agent is built by hand in the running scene and borrows a valid point from Shuttle, so the
// absent child is the one thing wrong with it.
TEST_F(RouteAtRunTime, AnAgentWithoutItsRaycastPointLogsOnceAndStandsIdle) {
  engine::SceneObject& lone = host_->runtime().createObject("LoneJeep");
  lone.setPosition(engine::vec3(-60, 0, 0));
  lone.addComponent<engine::NavAgent>();
  auto& route = lone.addComponent<game::NavigationScript>();
  route.points.emplace_back(host_->runtime().findPath("Agents/Shuttle/Points/Point3"));
  testing::internal::CaptureStderr();
  seconds(4);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("NavigationScript 'LoneJeep': no child \"RaycastPoint\"; it stands idle"), std::string::npos) << log;
  EXPECT_EQ(count(log, "stands idle"), 1) << log;
  EXPECT_FALSE(route.working());
  // Having no path shows that it was never sent toward its point, not merely that it has yet to
  // move.
  EXPECT_FALSE(lone.getComponent<engine::NavAgent>()->hasPath());
}

// With i at 0 the next marker is index 1, the hole. The list must notice this before it hides the
// current marker, chimes or counts up, or the player would be left with no marker to follow.
TEST_F(RouteAtRunTime, AHoleInTheMarkersLogsOnceAndTheListStandsStill) {
  set(test::kList, "CylinderScript", "points", json{marker(1), nullptr, marker(3)});
  testing::internal::CaptureStderr();
  // The trigger is raised three times, so a list that logged on every attempt would show three
  // lines and not one.
  for (int k = 0; k < 3; ++k) {
    set(test::kList, "CylinderScript", "isTrigger", true);
    steps(2);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(log, "CylinderScript"), 1) << log;
  EXPECT_NE(log.find("marker 0 or the next one is missing"), std::string::npos) << log;
  EXPECT_EQ(get(test::kList, "CylinderScript", "i"), 0);
  EXPECT_EQ(chimes(), 0);
  EXPECT_TRUE(active(marker(1)));
}

}  // namespace
