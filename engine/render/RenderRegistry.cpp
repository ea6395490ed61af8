#include "engine/render/RenderRegistry.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/Terrain.h"

namespace engine {

Registered<MeshRenderer>& RenderRegistry::meshRenderers() {
  static Registered<MeshRenderer> r;
  return r;
}

Registered<Terrain>& RenderRegistry::terrains() {
  static Registered<Terrain> r;
  return r;
}

Registered<ParticleSystem>& RenderRegistry::particleSystems() {
  static Registered<ParticleSystem> r;
  return r;
}

Registered<PointLight>& RenderRegistry::pointLights() {
  static Registered<PointLight> r;
  return r;
}

Registered<Light>& RenderRegistry::lights() {
  static Registered<Light> r;
  return r;
}

Registered<Camera>& RenderRegistry::cameras() {
  static Registered<Camera> r;
  return r;
}

}  // namespace engine
