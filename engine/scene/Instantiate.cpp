#include "engine/scene/Instantiate.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

SceneObject& instantiate(const Template& t, vec3 position, quat rotation, SceneObject* parent) {
  Runtime& rt = context().runtime();
  SceneBuilder builder(&rt.refs(), false);
  try {
    SceneObject& o = builder.addInstance(t, parent);
    o.setPositionAndRotation(position, rotation);
    builder.setFields(false);
    builder.finish();
    return o;
  } catch (const SceneError& e) {
    log::error("instantiate ", t.path, ": ", e.what());
    SceneObject& o = *builder.roots().front();  // made first, before anything could fail
    builder.abandon();
    return o;
  }
}

}  // namespace engine
