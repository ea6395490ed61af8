/*
 * Moves the object once, straight up or down, to the terrain's height at its x and z plus the
 * offset.
 */
#include "game/objectives/SetOnTerrain.h"

#include "engine/render/Terrain.h"

namespace game {

void SetOnTerrain::OnEnable() {
  if (placed_) return;
  placed_ = true;
  const auto* terrain = gameObject().root().getComponentInChildren<engine::Terrain>(true);
  if (!terrain || !terrain->heightField) return;
  const engine::vec3 ground = terrain->gameObject().position();
  engine::vec3 at = gameObject().position();
  // The height field is sampled relative to the terrain's position: x 130 on a terrain at x 100
  // reads 30.
  at.y = ground.y + terrain->heightField->heightAt(at.x - ground.x, at.z - ground.z) + offset;
  gameObject().setPosition(at);
}

}  // namespace game
