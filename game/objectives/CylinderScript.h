#pragma once
// The checkpoint markers of a level, shown one at a time along the route. A marker's
// ScriptOnCylinder raises isTrigger when the truck reaches it; the next frame the checkpoint
// sound plays, the shown marker goes off and the next comes on. The last stays shown.
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class CylinderScript : public engine::Component {
  SR_COMPONENT(CylinderScript)
 public:
  std::vector<engine::Handle<engine::SceneObject>> points;  // the markers in route order
  int i = 0;                                                // the marker now shown
  bool isTrigger = false;                                   // reached, and not yet stepped on

  void Start() override;
  void Update() override;  // the checkpoint step

  static void validate(const CylinderScript& list, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<CylinderScript>& t);

 private:
  bool complained_ = false;  // a broken list is logged once
};

}  // namespace game
