#pragma once
// The player's four trucks as low-poly army trucks, each of its own build and paint: the
// "army_truck" (a long-nosed bonneted truck, olive), the "desert_hauler" (a light utility truck,
// sand), the "mountain_carrier" (a cab-over, grey-green) and the "heavy_transporter" (a heavy
// six-wheel-look truck with twin rear tyres, dark green). For each kind K:
//   "models/K_body"   chassis, cab, bonnet, bumpers, mudguards, mirrors and the lamps' glass, dark;
//   "models/K_bed"    the load bed, its floor's top where the trucks' bed colliders have theirs;
//   "models/K_front_wheel", "models/K_rear_wheel"  tyres with rims and tread along Y, the axle
//                     (the truck templates turn them onto X);
//   "models/K_headlamp_left", "_right"    the lit lamps shown with the headlights (a headlamp in
//                     front, a tail lamp behind), "models/K_indicator_left", "_right" (front and rear),
//                     "models/K_brake_lamps" (both tail lamps, brighter), "models/K_reverse_lamps";
//                     lamps are built in the truck's own space, for a glowing material.
// All in the truck templates' space: +Z forward, the wheels' centres 0.55 m under the origin.
#include <string>
#include <vector>

namespace engine {

void registerTruckModels();
const std::vector<std::string>& truckModelNames();

}  // namespace engine
