#include "engine/core/Events.h"

#include "engine/core/Context.h"
#include "engine/core/Time.h"

namespace engine::events {
namespace {
struct EventRecord {
  std::vector<nlohmann::json> pending;
  bool on = false;
};
EventRecord& current() { return context().get<EventRecord>(); }
}  // namespace

void record(const char* kind, nlohmann::json fields) {
  if (!hasContext() || !current().on) return;
  fields["t"] = Time::time();
  fields["kind"] = kind;
  current().pending.push_back(std::move(fields));
}

std::vector<nlohmann::json> take() { return std::exchange(current().pending, {}); }
void setRecording(bool value) { current().on = value; }
bool recording() { return current().on; }

}  // namespace engine::events
