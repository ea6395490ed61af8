/*
 * Checks a request's optional whole-number fields, runs the play they describe to its end on the
 * given host, and raises a CommandError when a field is malformed or no play came about.
 */
#include "tools/autopilot/AutopilotRequest.h"

#include "engine/core/Commands.h"
#include "engine/core/Random.h"
#include "tools/autopilot/AutopilotPlay.h"

namespace tools {

nlohmann::json autopilotRequest(app::GameHost& host, const nlohmann::json& request) {
  const auto whole = [&](const char* key, long long fallback) -> long long {
    if (!request.contains(key)) return fallback;
    if (!request[key].is_number_integer()) throw engine::CommandError(std::string("\"") + key + "\" must be a whole number");
    return request[key].get<long long>();
  };
  PlayRequest play;
  play.level = int(whole("level", 1));
  play.truck = int(whole("truck", 0));
  if (request.contains("seed")) {
    play.seed = std::uint64_t(whole("seed", 1));
    // Reseeded only when asked: without a seed the generator runs on from its present state.
    engine::Random::seed(play.seed);
  }
  const PlayReport report = playWithAutopilot(host, play);
  if (report.reason == EndReason::NoPlay && !report.message.empty()) throw engine::CommandError(report.message);
  return report.json();
}

}  // namespace tools
