#include <iostream>

#include "app/Modes.h"

namespace app {

// Checks every scene of the build; prints each problem with its object path.
int runValidate(const LaunchOptions& options) {
  (void)options;
  std::cerr << "supplyrun: scene files are not wired in yet\n";
  return 1;
}

}  // namespace app
