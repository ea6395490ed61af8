#include "game/objectives/ParkingPercent.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

void ParkingPercent::Start() {
  // The in-game panel holding the gauge is still off while the mission is introduced.
  engine::SceneObject* image = engine::context().runtime().findPath("ParkingImage");
  if (!image) return engine::log::warn("ParkingPercent: no \"ParkingImage\"");
  parkingImage = image->getComponent<engine::Image>();
  engine::SceneObject* words = image->findChild("ParkingText");
  parkingText = words ? words->getComponent<engine::Text>() : nullptr;
  if (!parkingText) engine::log::warn("ParkingPercent: \"ParkingImage\" has no \"ParkingText\"");
}

void ParkingPercent::LateUpdate() {
  const engine::Image* image = parkingImage.get();
  engine::Text* words = parkingText.get();
  // Rounded to the nearest whole number: a fill of 0.374 reads 37%, 0.376 reads 38%.
  if (image && words) words->text = std::to_string(int(std::lround(image->fillAmount() * 100.f))) + "%";
}

}  // namespace game
