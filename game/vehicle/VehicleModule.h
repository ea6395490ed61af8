#pragma once
// The truck's part of the composition root: its component types by name, and the driver's
// "drive", "dashboard", "camera" and "vehicle" commands.
namespace game {

void registerVehicleTypes();
void registerVehicleCommands();

}  // namespace game
