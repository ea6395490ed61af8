/*
 * Prints messages at or above a threshold to standard error, and records Debug text as an event
 * whatever the threshold.
 */
#include "engine/core/Log.h"

#include <iostream>

#include "engine/core/Events.h"

namespace engine::log {
namespace {
Level quietBelow = Level::Debug;
const char* prefix(Level level) {
  switch (level) {
    case Level::Debug: return "";
    case Level::Info: return "info: ";
    case Level::Warning: return "warning: ";
    case Level::Error: return "error: ";
  }
  return "";
}
}  // namespace

void write(Level level, const std::string& text) {
  if (level == Level::Debug) events::record("log", {{"text", text}});
  // Relies on the order of the enum: at Warning, Info is dropped and Error still prints.
  if (level >= quietBelow) std::cerr << prefix(level) << text << '\n';
}

void setQuietBelow(Level level) { quietBelow = level; }

}  // namespace engine::log
