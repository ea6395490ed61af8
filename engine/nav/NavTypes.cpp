/*
 * Enters the agent and surface components in the type registry with a single call.
 */
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"

namespace engine {

void registerNavTypes() {
  TypeRegistry::add<NavAgent>();
  TypeRegistry::add<NavSurface>();
}

}  // namespace engine
