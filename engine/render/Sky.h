#pragma once
// A place's own sky: while its object is on, the drawing camera paints this sky and fades the
// distance into the haze at its horizon (a dusk level's orange, a savanna's pale glare). The sun
// stands where the scene's light comes from: a disc with a soft rim and a glow round it.
#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Camera;
class GpuProgram;
class Light;

class Sky : public Component {
  SR_COMPONENT(Sky)
 public:
  vec3 horizonColor{0.78f, 0.86f, 0.92f};  // the sky just over the haze
  vec3 zenithColor{0.36f, 0.58f, 0.86f};
  vec3 hazeColor{0.78f, 0.86f, 0.92f};  // the band along the horizon, and the fog's colour
  float hazeHeight = 6;                 // degrees the band reaches up
  vec3 sunColor{1.f, 0.97f, 0.88f};
  float sunSize = 1.6f;  // degrees, the disc's radius
  float sunGlow = 0.25f;  // how much the sky round the sun brightens

  // The sky on now; null when no scene has one.
  static const Sky* current();

  void OnEnable() override;
  void OnDisable() override;

  static void reflect(TypeBuilder<Sky>& t);
};

// For the renderer's sky dome (view directions, w < 0): the sun's disc laid after it, in the
// sun's own frame (x, y across, w the sun colour's share), turned towards the sun as it draws.
void appendSunDisc(std::vector<vec4>& directions, std::vector<std::uint32_t>& indices);
// The sky program's uniforms for this camera: the current sky, else the camera's own colours;
// the sun where `light` comes from, none without one.
void setSkyUniforms(GpuProgram& program, const Camera& camera, const Light* light);

}  // namespace engine
