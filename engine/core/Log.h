#pragma once
// The debug log: engine diagnostics go to standard error; the game's own debug lines are
// also kept as events for the automation driver.
#include <sstream>
#include <string>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, const std::string& text);

// Silences standard error output below `level` (tests that provoke errors on purpose).
void setQuietBelow(Level level);

template <class... A> std::string cat(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

// The game's debug log ("platform not suported"): recorded as a driver event too.
template <class... A> void debug(const A&... parts) { write(Level::Debug, cat(parts...)); }
template <class... A> void info(const A&... parts) { write(Level::Info, cat(parts...)); }
template <class... A> void warn(const A&... parts) { write(Level::Warning, cat(parts...)); }
template <class... A> void error(const A&... parts) { write(Level::Error, cat(parts...)); }

}  // namespace engine::log
