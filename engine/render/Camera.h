#pragma once
// Where the scene is seen from: the first enabled camera on an active object draws. Its clear
// colours paint the sky (horizon to zenith) and its fog fades distant things into the horizon.
#include "engine/core/Reflection.h"

namespace engine {

class Camera : public Component {
  SR_COMPONENT(Camera)
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  vec3 horizonColor{0.78f, 0.86f, 0.92f};
  vec3 zenithColor{0.36f, 0.58f, 0.86f};
  float fogStart = 120.f;  // metres from the camera where fog begins; it is full at farClip
  bool fog = true;

  // The camera that draws: the first enabled one on an active object, in scene order; or null.
  static Camera* main();
  void OnEnable() override;
  void OnDisable() override;
  // Game-space view (left-handed) and a GL clip-space projection for this aspect ratio.
  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;

  static void reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
