#pragma once

namespace engine {

// The world's component types, by the names scene files use.
void registerWorldTypes();

}  // namespace engine
