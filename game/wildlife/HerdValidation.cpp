// What `supplyrun validate` names of the herds: templates that cannot walk, short point sets,
// points where no navmesh can lie, levels without their markers.
#include <cmath>

#include "engine/core/Context.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "game/level/GameManager.h"
#include "game/wildlife/Herds.h"
#include "game/wildlife/ZebraControllerScript.h"

namespace game {
namespace {

constexpr float kMaxSlope = 40.f;  // degrees: the navmesh's steepest walkable ground
constexpr float kMaxAbove = 4.f;   // metres between a point and the ground an agent still finds

// Whole names are compared, so a marker called "AnimalPoints1 (1)" is not one.
bool isMarker(const engine::SceneObject& o) { return o.name() == herds::kMarker1 || o.name() == herds::kMarker2; }

// Active as it will be once `top` (its level, say) is switched on: every object from `o` up to,
// not including, `top` is.
bool activeWithin(const engine::SceneObject& o, const engine::SceneObject& top) {
  // The flag of `top` itself is not read, so a level still switched off can be checked as if it
  // were on. With `o` equal to `top` the loop ends at once and the answer is true.
  for (const engine::SceneObject* p = &o; p && p != &top; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// Depth first, parent before children, so entry 0 is the marker itself. An inactive object drops
// its whole subtree: a marker M with children A (inactive) and B gives M, B, whatever lies under
// A.
void collect(const engine::SceneObject& o, const engine::SceneObject& marker,
             std::vector<const engine::SceneObject*>& out) {
  if (!activeWithin(o, marker)) return;
  out.push_back(&o);
  for (const engine::SceneObject* c : o.children()) collect(*c, marker, out);
}

// The search starts at the parent and gives the nearest tagged ancestor, or null for a marker
// outside any level.
const engine::SceneObject* levelOf(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (p->compareTag("levelObj")) return p;
  return nullptr;
}

// The ground the navmesh is baked on, if it is a height field: its level's first, else the scene's.
const engine::SceneObject* groundOf(const engine::SceneObject& marker) {
  const engine::SceneObject* level = levelOf(marker);
  const engine::SceneObject* found = nullptr;
  const auto look = [&](auto& self, const engine::SceneObject& o) -> void {
    if (found) return;
    if (o.compareTag("Terrain"))
      if (const auto* c = o.getComponent<engine::TerrainCollider>(); c && c->heightField) found = &o;
    for (const engine::SceneObject* child : o.children()) self(self, *child);
  };
  if (level) look(look, *level);
  for (const engine::SceneObject* root : engine::context().runtime().roots()) look(look, *root);
  return found;
}

// `ground` must come from groundOf, which has already made sure of the collider and its height
// field; both are dereferenced here unchecked.
bool onWalkableGround(const engine::SceneObject& ground, engine::vec3 world) {
  const engine::HeightField& field = *ground.getComponent<engine::TerrainCollider>()->heightField;
  const engine::vec3 local =
      ground.inverseTransformPoint(world) - ground.getComponent<engine::TerrainCollider>()->center;
  // The field starts at local 0, 0 and is not centred. Its size has two components, so size.y is
  // the extent along z.
  if (local.x < 0.f || local.z < 0.f || local.x > field.size.x || local.z > field.size.y) return false;
  if (std::abs(local.y - field.heightAt(local.x, local.z)) > kMaxAbove) return false;
  // The y of a unit normal is the cosine of the slope, so steeper ground gives a smaller value.
  // The limit is cos 40°, about 0.77: a slope of 30° gives 0.87 and passes, one of 50° gives 0.64
  // and is refused.
  return field.normalAt(local.x, local.z).y >= std::cos(glm::radians(kMaxSlope));
}

void validatePoints(const engine::SceneObject& marker, engine::Problems& problems) {
  std::vector<const engine::SceneObject*> points;
  collect(marker, marker, points);
  // A short set does not end the check; the points it does have are still held against the ground.
  if (points.size() < herds::kPointsNeeded)
    problems.add(marker, "gives " + std::to_string(points.size()) +
                             " points (itself and its active descendants), fewer than the " +
                             std::to_string(herds::kPointsNeeded) + " a herd of six stands on");
  const engine::SceneObject* ground = groundOf(marker);
  if (!ground) return;  // no height field to know the navmesh by
  // The number in the message is the place in collect's order, so point 0 is the marker. Each
  // problem is filed under the point itself, not the marker.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!onWalkableGround(*ground, points[i]->position()))
      problems.add(*points[i], "point " + std::to_string(i) +
                                   " of the herd lies off the navmesh (off the ground, too high or too steep)");
}

void validateTemplate(const engine::SceneObject& where, std::size_t index, const engine::Template& animal,
                      engine::Problems& problems) {
  const std::string what = "GameManager.animals[" + std::to_string(index) + "] '" + animal.path + "'";
  engine::SceneBuilder builder(&engine::context().runtime().refs(), true);
  try {
    const engine::SceneObject& root = builder.addInstance(animal);
    builder.setFields(false);
    const auto* zebra = root.getComponent<ZebraControllerScript>();
    if (!zebra)
      problems.add(where, what + " has no ZebraControllerScript");
    else if (std::string why = ZebraControllerScript::fault(root, zebra->audios); !why.empty())
      problems.add(where, what + ": " + why);
    if (!root.compareTag(herds::kAnimalTag)) problems.add(where, what + " is not tagged \"Animals\"");
  } catch (const engine::SceneError& e) {
    problems.add(where, what + ": " + e.what());
  }
  builder.abandon();
}

}  // namespace

void GameManager::validateHerds(const GameManager& m, engine::Problems& problems) {
  for (std::size_t i = 0; i < m.animals.size(); ++i) {
    if (m.animals[i]) validateTemplate(m.gameObject(), i, *m.animals[i], problems);
  }
  bool markers = false;
  engine::Runtime& rt = engine::context().runtime();
  rt.forEachObject([&](engine::SceneObject& o) {
    if (!isMarker(o)) return;
    markers = true;
    validatePoints(o, problems);
  });
  if (markers && m.animals.empty())
    problems.add(m.gameObject(), "GameManager.animals is empty, but the scene has herd markers");
  rt.forEachObject([&](engine::SceneObject& o) {
    if (!o.compareTag("levelObj") || o.name() == herds::kLevelWithoutHerd) return;
    for (const char* name : {herds::kMarker1, herds::kMarker2}) {
      bool found = false;
      const auto look = [&](auto& self, const engine::SceneObject& x) -> void {
        if (x.name() == name && activeWithin(x, o)) found = true;
        for (const engine::SceneObject* c : x.children()) self(self, *c);
      };
      look(look, o);
      if (!found) problems.add(o, std::string("has no active \"") + name + "\": its herd never comes");
    }
  });
}

}  // namespace game
