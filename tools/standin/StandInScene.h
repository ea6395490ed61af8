#pragma once
// Scenes built in code for the window to show while no scene file can load (and for the
// screenshot tests and the benchmark, which need a scene that does not change under them):
// a menu with a panel of buttons over a showcase truck, and a level with hills, a road, the
// truck with its cargo, a camp, markers, animals and a wood. Needs registerModelMeshes().
#include "engine/core/Runtime.h"

namespace engine {

// Who pressed what in the stand-in menu: each press is recorded as a "log" event.
class StandInMenuActions : public Component {
  SR_COMPONENT(StandInMenuActions)
 public:
  int lastPressed = 0;
  int presses = 0;
  void Pressed(int button);
  static void reflect(TypeBuilder<StandInMenuActions>& t);
};

namespace standin {
// Widget paths of the menu, for the tests that look for them on screen.
inline constexpr const char* kPlay = "Canvas/Menu/Play";
inline constexpr const char* kGarage = "Canvas/Menu/Garage";
inline constexpr const char* kExit = "Canvas/Menu/Exit";
inline constexpr const char* kLocked = "Canvas/Menu/Locked";
inline constexpr const char* kTruck = "Truck";
}  // namespace standin

void registerStandInTypes();
void buildStandInMenu(Runtime& runtime);
// The level also serves the benchmark: `props` trees and rocks scattered over the hills.
void buildStandInLevel(Runtime& runtime, int props = 600);

}  // namespace engine
