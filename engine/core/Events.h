#pragma once
// Things the game did that leave no trace in the scene (ads shown, addresses opened, sounds
// started, debug lines): recorded in order with the game time, read by the automation driver.
// The record is the context's: a new context starts with none, and recording off.
#include <nlohmann/json.hpp>
#include <vector>

namespace engine::events {

// Appends {"t": game time, "kind": kind, ...fields}.
void record(const char* kind, nlohmann::json fields = nlohmann::json::object());

// Everything recorded since the last call.
std::vector<nlohmann::json> take();

// Recording is off unless a driver or a test asks for it, so a long play keeps no history.
void setRecording(bool on);
bool recording();

}  // namespace engine::events
