#pragma once
// The navmesh of a new level bakes on a worker thread and would come in at whichever frame it
// happens to finish. Waiting for it right after the bake starts (a system's late frame, after
// the navigation's) puts it in at the same frame in every run: plays can be replayed.
#include "engine/core/Context.h"
#include "engine/nav/Navigation.h"

namespace tools {

inline void steadyNavigation() {
  if (engine::Navigation* nav = engine::context().navigation(); nav && nav->isBaking()) nav->waitUntilReady();
}

}  // namespace tools
