// The herds of the play controller: at scene start the two point sets, every frame (last) the
// herd nearer the truck kept alive and the other one removed.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "game/level/GameManager.h"
#include "game/wildlife/Herds.h"
#include "game/wildlife/ZebraControllerScript.h"

namespace game {
namespace {

// The marker first, then its active descendants, depth first.
void collectPoints(engine::SceneObject& object, std::vector<GameManager::ObjectRef>& points) {
  points.emplace_back(&object);
  for (engine::SceneObject* child : object.children())
    if (child->activeInHierarchy()) collectPoints(*child, points);
}

}  // namespace

bool GameManager::herdsRun() const { return levelNameObj && levelNameObj->name() != herds::kLevelWithoutHerd; }

void GameManager::findAnimalPoints() {
  if (!herdsRun()) return;
  engine::Runtime& rt = engine::context().runtime();
  const auto find = [&](const char* name, ObjectRef& marker, std::vector<ObjectRef>& points) {
    marker = rt.find(name);
    points.clear();
    if (!marker) return engine::log::warn("herds: no active \"", name, "\"; its herd never comes");
    collectPoints(*marker, points);
    if (points.size() < herds::kPointsNeeded)
      engine::log::warn("herds: \"", name, "\" gives ", points.size(), " points, fewer than the ", herds::kPointsNeeded,
                        " a herd stands on; its herd never comes");
  };
  find(herds::kMarker1, pathParent1, beforePoints);
  find(herds::kMarker2, pathParent2, afterPoints);
  if (animals.empty()) engine::log::warn("herds: GameManager.animals is empty; no herd comes");
  if (!car) engine::log::warn("herds: no truck tagged \"PlayerCar\"; no herd comes");
}

void GameManager::herdCheck() {
  if (!herdsRun() || !car || !pathParent1 || !pathParent2) return;
  const float d1 = glm::distance(car->position(), pathParent1->position());
  const float d2 = glm::distance(car->position(), pathParent2->position());
  if (d1 < d2) {
    if (beforeAnimalslist.empty()) BeforeAnimalsInastantiate();
  } else if (afterAnimalslist.empty()) {
    AfterAnimalInstantiation();
  }
}

void GameManager::BeforeAnimalsInastantiate() { spawnHerd(1, beforePoints, beforeAnimalslist, afterAnimalslist); }

void GameManager::AfterAnimalInstantiation() { spawnHerd(2, afterPoints, afterAnimalslist, beforeAnimalslist); }

void GameManager::spawnHerd(int herd, const std::vector<ObjectRef>& points, std::vector<ObjectRef>& animalsList,
                            std::vector<ObjectRef>& otherList) {
  // A short point set or no templates was logged at scene start: nothing to stand on.
  if (points.size() < herds::kPointsNeeded || animals.empty()) return;
  engine::Runtime& rt = engine::context().runtime();
  for (std::size_t i = 0; i < herds::kPointsNeeded; i += 2) {
    // The last template is never picked; with one template, template 0.
    j = engine::Random::range(int(animals.size()) - 1);
    const std::shared_ptr<engine::Template>& animal = animals[std::size_t(j)];
    const engine::SceneObject* point = points[i].get();
    if (!animal || !point) continue;
    engine::SceneObject& clone = engine::instantiate(*animal, point->position(), point->rotation());
    clone.setName(herds::cloneName(animal->rootName(), herd, i / 2 + 1));
    if (auto* zebra = clone.getComponent<ZebraControllerScript>())
      zebra->path = points;
    else
      engine::log::warn("herds: '", animal->path, "' has no ZebraControllerScript; its clone stands still");
    animalsList.emplace_back(&clone);
  }
  for (const ObjectRef& old : otherList)
    if (old) rt.destroy(*old);
  otherList.clear();
}

}  // namespace game
