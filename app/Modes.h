#pragma once
// The ways the program runs: in a window, headless for a number of frames, as the driver.
#include "app/GameHost.h"
#include "app/LaunchOptions.h"

namespace app {

int runWindowed(const LaunchOptions& options);
int runHeadless(const LaunchOptions& options);
int runThumbnails(const LaunchOptions& options);

}  // namespace app

namespace app {
int runValidate(const LaunchOptions& options);
int runBakeNavMesh(const LaunchOptions& options, bool check);
}  // namespace app
