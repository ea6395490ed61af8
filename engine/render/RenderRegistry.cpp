#include "engine/render/RenderRegistry.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/Terrain.h"

namespace engine {

// The lists are never destroyed: a host torn down at the program's exit still signs its
// renderers out of them, after the statics made later than it are gone.
Registered<MeshRenderer>& RenderRegistry::meshRenderers() {
  static auto* r = new Registered<MeshRenderer>();
  return *r;
}

Registered<Terrain>& RenderRegistry::terrains() {
  static auto* r = new Registered<Terrain>();
  return *r;
}

Registered<ParticleSystem>& RenderRegistry::particleSystems() {
  static auto* r = new Registered<ParticleSystem>();
  return *r;
}

Registered<PointLight>& RenderRegistry::pointLights() {
  static auto* r = new Registered<PointLight>();
  return *r;
}

Registered<Light>& RenderRegistry::lights() {
  static auto* r = new Registered<Light>();
  return *r;
}

Registered<Camera>& RenderRegistry::cameras() {
  static auto* r = new Registered<Camera>();
  return *r;
}

}  // namespace engine
