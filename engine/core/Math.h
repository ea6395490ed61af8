#pragma once
// +X right, +Y up, +Z forward, metres; angles in degrees in every public API.
// Euler (pitch, yaw, roll) applies roll about Z, then pitch about X, then yaw about Y.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr vec3 kForward{0, 0, 1}, kUp{0, 1, 0}, kRight{1, 0, 0};

quat eulerToQuat(vec3 degrees);
vec3 quatToEuler(quat q);  // each angle in [0, 360)
float wrapAngle(float degrees);  // into [0, 360)

inline float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

}  // namespace engine
