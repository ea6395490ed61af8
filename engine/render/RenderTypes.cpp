#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSprites.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/QualitySetting.h"
#include "engine/render/Sky.h"
#include "engine/render/Terrain.h"

namespace engine {

void registerRenderTypes() {
  TypeRegistry::add<Camera>();
  TypeRegistry::add<MeshRenderer>();
  TypeRegistry::add<MeshBatch>();
  TypeRegistry::add<Light>();
  TypeRegistry::add<Terrain>();
  TypeRegistry::add<Sky>();
  TypeRegistry::add<ParticleSystem>();
  TypeRegistry::add<PointLight>();
  TypeRegistry::add<QualitySetting>();
  registerParticleSprites();
}

}  // namespace engine
