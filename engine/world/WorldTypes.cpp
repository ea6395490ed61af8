#include "engine/world/WorldTypes.h"

#include "engine/world/Scatter.h"

namespace engine {

void registerWorldTypes() { TypeRegistry::add<Scatter>(); }

}  // namespace engine
