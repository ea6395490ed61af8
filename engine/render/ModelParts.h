#pragma once
// What our model builders share: the placement of one part inside a model.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"

namespace engine::parts {

// A part's placement: moved to `position`, turned by `eulerDegrees`, then scaled.
inline glm::mat4 at(vec3 position, vec3 scale = vec3(1.f), vec3 eulerDegrees = vec3(0.f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), position);
  m = m * glm::mat4_cast(eulerToQuat(eulerDegrees));
  return glm::scale(m, scale);
}

}  // namespace engine::parts
