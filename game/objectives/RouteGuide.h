#pragma once
// The route guide on the in-game panel: an arrow that turns from the truck's heading toward the
// checkpoint marker now shown, with the distance to it in metres under it, and once the last
// marker has been driven through, toward the parking place; and a minimap of the level's road
// with the truck, the shown marker and the destination. It only reads the level: the
// checkpoints, the truck and the parking place act as they would without it.
#include "engine/core/Reflection.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class CylinderScript;

class RouteGuide : public engine::Component {
  SR_COMPONENT(RouteGuide)
 public:
  engine::Handle<engine::Drawing> arrow;
  engine::Handle<engine::Text> distanceText;
  engine::Handle<engine::Drawing> minimap;  // on an object whose Image shows the road
  float reachRadius = 5.f;  // this close to the last marker, it counts as driven through

  void Start() override;
  void LateUpdate() override;

  engine::vec3 target() const { return target_; }
  float bearing() const { return bearing_; }    // degrees clockwise from the truck's heading
  float distance() const { return distance_; }  // metres across the ground
  bool towardParking() const { return lastReached_; }

  static void validate(const RouteGuide& guide, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<RouteGuide>& t);

 private:
  void takeLevel(engine::SceneObject* level);
  void drawMap(const engine::SceneObject& truck, const engine::SceneObject* marker);
  engine::vec2 onMap(engine::vec3 world) const;

  engine::Handle<engine::SceneObject> level_;
  engine::Handle<engine::SceneObject> truck_;  // the truck the guide last followed
  engine::Handle<CylinderScript> checkpoints_;
  engine::Handle<engine::SceneObject> parking_;
  bool taken_ = false;  // the level's pieces have been looked up
  bool lastReached_ = false;
  engine::vec3 target_{0.f};
  float bearing_ = 0.f, distance_ = 0.f;
  engine::vec2 mapOrigin_{0.f}, mapSize_{1.f};  // the world's x, z the map covers
  std::vector<engine::vec2> road_;              // a line along the route where no ground shows it
};

}  // namespace game
