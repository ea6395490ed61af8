#pragma once
// A short shake of the camera: an offset that trembles and dies away over its seconds, the
// strongest shake asked for while one runs winning. The same times give the same offsets.
#include "engine/core/Math.h"

namespace game {

class CameraShake {
 public:
  // Up to `strength` metres off, fading to nothing over `seconds`.
  void start(float strength, float seconds);
  // The offset for this frame, `dt` seconds after the last; zero once the shake is over.
  engine::vec3 advance(float dt);
  bool active() const { return left_ > 0.f; }

 private:
  float strength_ = 0, seconds_ = 0, left_ = 0, age_ = 0;
};

}  // namespace game
