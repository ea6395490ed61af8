#pragma once
// The driver's `autopilot` request: {"cmd":"autopilot","level":N,"truck":K,"seed":S} plays
// one level inside the driver and answers with the play's JSON line.
#include <nlohmann/json.hpp>

#include "app/GameHost.h"

namespace tools {

nlohmann::json autopilotRequest(app::GameHost& host, const nlohmann::json& request);

}  // namespace tools
