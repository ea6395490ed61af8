/*
 * Collects events in one list while recording is on; take hands that list over and leaves it
 * empty.
 */
#include "engine/core/Events.h"

#include "engine/core/Time.h"

namespace engine::events {
namespace {
std::vector<nlohmann::json> pending;
bool on = false;
}  // namespace

void record(const char* kind, nlohmann::json fields) {
  if (!on) return;
  // Set last, so these two replace caller fields of the same name.
  fields["t"] = Time::time();
  fields["kind"] = kind;
  pending.push_back(std::move(fields));
}

std::vector<nlohmann::json> take() { return std::exchange(pending, {}); }
void setRecording(bool value) { on = value; }
bool recording() { return on; }

}  // namespace engine::events
