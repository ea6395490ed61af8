#include <cstdlib>
#include <iostream>

#include "app/Modes.h"

namespace app {

// The window comes with the desktop front end; until then the game plays headless.
int runWindowed(const LaunchOptions& options) {
  std::cerr << "supplyrun: no window yet in this build; playing headless\n";
  LaunchOptions headless = options;
  headless.headless = true;
  return runHeadless(headless);
}

}  // namespace app
