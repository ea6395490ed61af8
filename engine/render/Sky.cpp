/*
 * Copies its colours to the main camera on enabling; without one, does nothing.
 */
#include "engine/render/Sky.h"

#include "engine/render/Camera.h"

namespace engine {

void Sky::OnEnable() {
  if (Camera* camera = Camera::main()) {
    camera->horizonColor = horizonColor;
    camera->zenithColor = zenithColor;
  }
}

}  // namespace engine
