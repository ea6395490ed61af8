#pragma once

namespace game {

// Registers the menu scene's types: the menu, the level carousel's move, the showcase, orbit
// and turning cameras, the tyres and the promotion links.
void registerMenuTypes();

}  // namespace game
