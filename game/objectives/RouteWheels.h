#pragma once
// A route vehicle's wheels rolling with the speed its navigation agent drives it at, forwards
// or backwards.
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class RouteWheels : public engine::Component {
  SR_COMPONENT(RouteWheels)
 public:
  std::vector<engine::Handle<engine::SceneObject>> wheels;
  float radius = 0.45f;  // metres

  void LateUpdate() override;
  float rolled() const { return rolled_; }  // degrees turned so far

  static void reflect(engine::TypeBuilder<RouteWheels>& t) {
    SR_FIELD(t, wheels); SR_FIELD(t, radius);
    t.readOnly("rolled", &RouteWheels::rolled);
  }

 private:
  float rolled_ = 0.f;
};

}  // namespace game
