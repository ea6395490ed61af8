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
  t.field("color", &Light::color).field("intensity", &Light::intensity);
  t.field("ambientColor", &Light::ambientColor).field("shadows", &Light::shadows);
  t.field("shadowDistance", &Light::shadowDistance);
}

}  // namespace engine
