#pragma once
// On the two-sensor parking place: its sensors fill the parking indicator but write no words, so
// this shows the fill as a percentage under the gauge ("37%"), as the four-piece zone's own count does.
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ParkingPercent : public engine::Component {
  SR_COMPONENT(ParkingPercent)
 public:
  engine::Handle<engine::Image> parkingImage;  // "ParkingImage", found at start
  engine::Handle<engine::Text> parkingText;    // its child "ParkingText"

  void Start() override;
  void LateUpdate() override;

  static void reflect(engine::TypeBuilder<ParkingPercent>& t) {
    SR_FIELD(t, parkingImage); SR_FIELD(t, parkingText);
  }
};

}  // namespace game
