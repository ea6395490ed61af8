/*
 * Records how a load ended; once done_ is set, a later fail() changes nothing.
 */
#include "engine/scene/SceneLoad.h"

namespace engine {

void SceneLoad::fail(std::string error) {
  if (done_) return;
  cancel_ = true;
  done_ = failed_ = true;
  error_ = std::move(error);
}

void SceneLoad::succeed() {
  done_ = true;
  progress_ = 1.f;
}

}  // namespace engine
