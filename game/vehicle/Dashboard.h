#pragma once
// The on-screen dashboard: motor start and stop, traction control, headlights, the indicators,
// hazard lights and the gear. Every press first runs the game's dashboard-press steps (a play
// runs, the sound settings apply, the start button goes), then its own action, which acts on
// every controllable vehicle of the scene: lamps through the truck's light controller where it
// has one.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class Dashboard : public engine::Component {
  SR_COMPONENT(Dashboard)
 public:
  engine::Handle<engine::SceneObject> startButton;  // switched off by the first press; set in the scene
  engine::Handle<engine::SceneObject> gearButton;   // its Image shows the reverse or the drive picture
  std::string reversePicture, drivePicture;         // sprite paths under content/
  bool tractionControl = false;
  bool headlights = false;
  bool leftIndicator = false, rightIndicator = false, hazard = false;

  // A press by widget name: start, aid, lights, left, right, hazard or gear. False for an unknown one.
  bool Press(const std::string& widget);
  void StartStop() { Press("start"); }
  void Aid() { Press("aid"); }
  void Lights() { Press("lights"); }
  void Left() { Press("left"); }
  void Right() { Press("right"); }
  void Hazard() { Press("hazard"); }
  void Gear() { Press("gear"); }

  static void reflect(engine::TypeBuilder<Dashboard>& t);

 private:
  void showGear(bool reverse);
  void showLamps();
};

}  // namespace game
