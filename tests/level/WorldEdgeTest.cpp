// A truck driven flat out away from the road stops at the edge of the world, on the ground.
#include <filesystem>

#include "LevelFixture.h"
#include "engine/core/Mesh.h"

namespace test {
namespace {

struct EdgeRun {
  int level;
  const char* wall;  // which edge it heads for
  float yaw;         // the way it faces: 0 is +Z
};

TEST_F(LevelPlay, FullThrottleOffTheRoadEndsAtTheWorldsEdgeNeverBelowTheGround) {
  const std::filesystem::path content = std::filesystem::path(SR_SOURCE_DIR) / "content";
  for (const EdgeRun& run : {EdgeRun{1, "WestWall", -90.f}, EdgeRun{6, "NorthWall", 0.f}, EdgeRun{12, "EastWall", 90.f}}) {
    const std::string level = "Level" + std::to_string(run.level);
    SCOPED_TRACE(level + " towards its " + run.wall);
    playLevel(run.level);
    startPlaying();
    // The load stays behind at the start: the cargo watch is told it has seen every item land.
    json items = json::array();
    const json cargo = send({{"cmd", "find"}, {"tag", "Assests"}});
    for (const json& found : cargo["paths"]) {
      const std::string path = found;
      items.push_back(path.substr(path.rfind('/') + 1));
    }
    set(level + "/Ground", "AssestsScript", "name", items);
    const std::string file = get(level + "/Ground", "Terrain", "heightField");
    const auto ground = engine::HeightField::load(content / file, file);
    const json wall = send({{"cmd", "object"}, {"path", level + "/WorldEdge/" + run.wall}})["position"];
    const json start = send({{"cmd", "object"}, {"path", level + "/Start"}})["position"];
    // 25 m inside the wall, beside the road past the depot or camp, where no tree stands in the way.
    const bool alongX = run.yaw != 0.f;
    const float towards = alongX ? (run.yaw > 0 ? 1.f : -1.f) : 1.f;
    const float wallAt = wall[alongX ? 0 : 2].get<float>();
    float x = 0, z = 0;
    for (int tries = 0; tries < 12; ++tries) {
      const float across = (alongX ? start[2].get<float>() : start[0].get<float>()) + 45.f + 12.f * float(tries);
      (alongX ? x : z) = wallAt - towards * 25.f;
      (alongX ? z : x) = across;
      bool clear = true;
      for (float side : {-1.2f, 0.f, 1.2f}) {
        // From behind the truck's tail, so that a trunk where it stands counts too.
        const float fx = alongX ? x - towards * 5.f : x + side, fz = alongX ? z + side : z - 5.f;
        const json hit = send({{"cmd", "raycast"}, {"from", {fx, ground->heightAt(fx, fz) + 1.f, fz}},
                               {"dir", {alongX ? towards : 0.f, 0, alongX ? 0.f : 1.f}}, {"length", 31}});
        clear = clear && !(hit["hit"] == true && hit["path"].get<std::string>().find("/Scenery/") != std::string::npos);
      }
      if (clear) break;
    }
    send({{"cmd", "teleport"}, {"path", level + "/Truck1"}, {"position", {x, ground->heightAt(x, z) + 1.2f, z}}, {"yaw", run.yaw}});
    send({{"cmd", "drive"}, {"throttle", 1}, {"brake", 0}, {"steer", 0}});
    float furthest = -1e9f;
    for (int i = 0; i < 16; ++i) {
      step(15, 0.02);
      const json p = send({{"cmd", "vehicle"}})["position"];
      const float px = p[0], py = p[1], pz = p[2];
      EXPECT_GT(py, ground->heightAt(px, pz) - 0.2f) << "above the ground at step " << i;
      furthest = std::max(furthest, towards * ((alongX ? px : pz) - wallAt));
    }
    EXPECT_LT(furthest, 0.f) << "stopped before the wall";
    EXPECT_GT(furthest, -12.f) << "drove up to the edge";
    send({{"cmd", "drive"}, {"throttle", 0}, {"brake", 1}});
  }
}

}  // namespace
}  // namespace test
