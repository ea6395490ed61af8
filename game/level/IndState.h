#pragma once
// The truck's indicator mode: one lamp blinking, both (hazard lights), or none.

namespace game {

enum class IndState { LeftInd = 0, RightInd = 1, DoubleInd = 2, None = 3 };

}  // namespace game
