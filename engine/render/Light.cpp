#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Light* Light::main() {
  for (const Handle<Light>& h : RenderRegistry::lights().items())
    if (Light* l = h.get(); l && l->enabled() && l->gameObject().activeInHierarchy()) return l;
  return nullptr;
}

void Light::OnEnable() { RenderRegistry::lights().add(*this); }
void Light::OnDisable() { RenderRegistry::lights().remove(*this); }

void Light::reflect(TypeBuilder<Light>& t) {
  SR_FIELD(t, color); SR_FIELD(t, intensity);
  SR_FIELD(t, ambientColor); SR_FIELD(t, shadows);
  SR_FIELD(t, shadowDistance);
}

}  // namespace engine
