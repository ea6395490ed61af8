#pragma once
// The route's own pieces beside the checkpoints and route agents: the markers' glow, the route
// vehicles' wheels and the route guide on the in-game panel.
namespace game {

void registerRouteTypes();

}  // namespace game
