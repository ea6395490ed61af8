/*
 * Turns the words after "autopilot" into plays, runs them one by one and reports on each. Parsing
 * fills two structs, one for the choice of plays and one for the game's own options, and nothing
 * is played until the whole line has been read. A named replay file takes over the run; otherwise
 * each chosen level is played with each chosen truck, and the reports are gathered for the closing
 * table.
 */
#include "tools/autopilot/AutopilotCommand.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "game/level/LevelTable.h"
#include "tools/autopilot/AutopilotPlay.h"

namespace tools {
namespace {

// from_chars skips no spaces and takes no plus sign, and the end check refuses trailing text: "12"
// passes, while "", " 12" and "12x" fail. A number too large for long long fails through the error
// code.
bool whole(const std::string& text, long long& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// "all", or one number.
bool choice(const std::string& text, int count, int first, std::vector<int>& out) {
  // For trucks, count 4 and first 0 make "all" into 0, 1, 2, 3; levels start at 1.
  long long n = 0;
  if (text == "all") {
    out.clear();
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return true;
  }
  // The bound keeps the cast to int exact. Whether such a level or truck exists is settled later,
  // so "--truck 9" parses and ends as a report of its own.
  if (!whole(text, n) || n < -1'000'000 || n > 1'000'000) return false;
  out = {int(n)};
  return true;
}

// snprintf cuts the line at 255 characters, so a long message loses its tail but cannot overrun
// the buffer.
std::string words(const PlayReport& r) {
  char line[256];
  if (r.completed())
    std::snprintf(line, sizeof line,
                  "level %d, truck %d: completed in %.1f s of play (%.0f %% of the countdown, %s), %d s left, %d dropped "
                  "(%.2f s wall)",
                  r.level, r.truck, r.gameSeconds, 100 * r.countdownUsed(), r.pace.c_str(), r.timeLeft, r.itemsDropped,
                  r.wallSeconds);
  else
    std::snprintf(line, sizeof line, "level %d, truck %d: %s (%s)%s%s", r.level, r.truck, r.outcome().c_str(),
                  reasonName(r.reason).c_str(), r.message.empty() ? "" : ": ", r.message.c_str());
  return line;
}

}  // namespace

// Options are written as they are read, so a repeated one replaces the earlier value, and after a
// false return the structs may be partly filled.
bool parseAutopilotArgs(const std::vector<std::string>& args, AutopilotArgs& out, app::LaunchOptions& options,
                        std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : "";
    long long n = 0;
    if (a == "--level" || a == "--truck") {
      const bool level = a == "--level";
      if (!hasValue || !choice(value, level ? game::kLevelCount : kGarageTrucks, level ? 1 : 0, level ? out.levels : out.trucks)) {
        error = a + " needs a number or all";
        return false;
      }
      ++i;
    } else if (a == "--seed") {
      if (!hasValue || !whole(value, n) || n < 0) {
        error = "--seed needs a whole number";
        return false;
      }
      out.seed = std::uint64_t(n);
      ++i;
    } else if (a == "--pace") {
      const std::optional<Pace> pace = hasValue ? Pace::named(value) : std::nullopt;
      if (!pace) {
        error = "--pace needs careful or fast";
        return false;
      }
      out.pace = *pace;
      ++i;
    } else if (a == "--record" || a == "--replay" || a == "--data-dir" || a == "--content") {
      // An empty path is refused here because later code takes an empty record or replay path to
      // mean that none was asked for.
      if (!hasValue || value.empty()) {
        error = a + " needs a path";
        return false;
      }
      (a == "--record" ? out.record : a == "--replay" ? out.replay : a == "--data-dir" ? options.dataDir : options.contentDir) = value;
      ++i;
    } else if (a == "--window") {
      out.window = true;
    } else if (a == "--json") {
      out.json = true;
    } else {
      error = "autopilot: unknown argument '" + a + "'";
      return false;
    }
  }
  // Checked after the loop so that the order of options does not matter. One level with all four
  // trucks makes 4 plays, which would all write to the same file.
  if (!out.record.empty() && out.levels.size() * out.trucks.size() != 1) {
    error = "--record writes one play: choose one level and one truck";
    return false;
  }
  return true;
}

int runAutopilot(const AutopilotArgs& args, const app::LaunchOptions& options, std::ostream& out, std::ostream& err) {
  // The record brings its own level, truck and seed, so those given on the command line count for
  // nothing here.
  if (!args.replay.empty()) return runReplay(args.replay, options, out, err);
  std::vector<PlayReport> plays;
  bool all = true;
  for (int level : args.levels)
    for (int truck : args.trucks) {
      PlayRequest request{level, truck, args.seed, args.record};
      // A wrong truck number is answered without starting a game; a wrong level is found by the
      // play itself, once its scene is in.
      if (truck < 0 || truck >= kGarageTrucks) {
        PlayReport r;
        r.level = level, r.truck = truck, r.seed = args.seed, r.done = true;
        r.message = "no truck " + std::to_string(truck) + ": the garage has trucks 0 to " + std::to_string(kGarageTrucks - 1);
        plays.push_back(r);
      } else {
        plays.push_back(playHeadless(options, request, args.pace));
      }
      // This reference holds until the next push_back, which may move the reports.
      const PlayReport& r = plays.back();
      // An incomplete play spoils the exit status but does not stop the plays after it.
      all = all && r.completed();
      // Flushed so that each line appears as its play ends. With JSON the table and messages go to
      // err, which leaves out with one JSON object a line.
      out << (args.json ? r.json().dump() : words(r)) << '\n' << std::flush;
      if (!r.completed() && !r.message.empty() && args.json) err << "supplyrun autopilot: " << r.message << '\n';
    }
  (args.json ? err : out) << reportTable(plays);
  return all ? 0 : 1;
}

// Exit status 2 means the record could not be loaded, 1 that the replay ended differently. The
// result is printed as JSON whether or not --json was given.
int runReplay(const std::filesystem::path& file, const app::LaunchOptions& options, std::ostream& out, std::ostream& err) {
  PlayRecord record;
  try {
    record = PlayRecord::load(file);
  } catch (const RecordError& e) {
    err << "supplyrun: " << e.what() << '\n';
    return 2;
  }
  const ReplayResult result = replayHeadless(options, record);
  nlohmann::json line = result.report.json();
  line["replay"] = file.string();
  line["sameAsRecorded"] = result.same;
  out << line.dump() << '\n';
  if (!result.same) {
    err << "supplyrun: " << file.string() << ": the replay did not end as recorded: " << result.difference << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tools
