#include "game/menu/MenuTypes.h"

#include "game/cameras/CameraMove.h"
#include "game/cameras/RotationCamera.h"
#include "game/cameras/TyreRotation.h"
#include "game/menu/LevelCarousel.h"
#include "game/menu/MainMenuScript.h"
#include "game/menu/TCS_OrbitCamera.h"
#include "game/promotion/AdManager.h"

namespace game {

void registerMenuTypes() {
  engine::TypeRegistry::add<MainMenuScript>();
  engine::TypeRegistry::add<TCS_OrbitCamera>();
  engine::TypeRegistry::add<LevelCarousel>();
  engine::TypeRegistry::add<CameraMove>();
  engine::TypeRegistry::add<RotationCamera>();
  engine::TypeRegistry::add<TyreRotation>();
  engine::TypeRegistry::add<AdManager>();
}

}  // namespace game
