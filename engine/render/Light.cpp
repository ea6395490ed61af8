/*
 * Walks the current runtime's objects on each call to find a light, and lists the light's fields
 * for reflection.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"

namespace engine {

Light* Light::main() {
  if (!Runtime::exists()) return nullptr;
  Light* found = nullptr;
  Runtime::current().forEachObject([&](SceneObject& o) {
    // Once a light is found, later visits return at once, so the first match stands.
    if (found || !o.activeInHierarchy()) return;
    for (Light* l : o.getComponents<Light>())
      if (l->enabled()) return void(found = l);
  });
  return found;
}

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("color", &Light::color).field("intensity", &Light::intensity);
  t.field("ambientColor", &Light::ambientColor).field("shadows", &Light::shadows);
  t.field("shadowDistance", &Light::shadowDistance);
}

}  // namespace engine
