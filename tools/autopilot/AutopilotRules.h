#pragma once
// What the autopilot steers round and how gently it carries each load: data, read from
// content/autopilot.json (the built-in rules when the file is missing), so a new hazard or load
// needs a line there, not code.
#include <optional>
#include <string>
#include <vector>

namespace tools {

// Objects to keep clear of: every object with `component` (a type name) or `tag`, kept
// `clearance` metres from the truck's sides, as wide as its colliders (else `radius`).
struct AvoidRule {
  std::string component;
  std::string tag;
  float clearance = 1.5f;
  float radius = 0.5f;
  std::vector<std::string> exceptTags;  // objects with these tags are not obstacles of this rule
  // Seen as its body, not a circle round it: a capsule along its longer side, kept about
  // `clearance` off (a little less at rest, more at speed), passed slowly (an animal, a vehicle).
  bool body = false;
};

// A load, known by the names of its items ("Barrel1" starts with "Barrel"): the sideways
// acceleration it stays on the bed at, and its top speed.
struct LoadRule {
  std::string itemPrefix;
  float lateral = 2.f;  // m/s²
  float topSpeed = 14.f;  // m/s
};

// Missile launchers: whether the truck waits out their missile, and how far short of the line
// of fire (metres between the missile's side and the truck's front) it stops.
struct LauncherRule {
  bool wait = true;
  float clearance = 2.5f;
};

// How hard the driver goes: a top speed of its own, the share of each load's top speed and of its
// sideways grip it asks for (its braking goes with the grip).
struct Pace {
  std::string name = "careful";
  float topSpeed = 30 / 3.6f;  // m/s
  float speedShare = 1.f;
  float lateralShare = 1.f;

  static Pace careful();
  static Pace fast();
  static std::optional<Pace> named(const std::string& name);
  LoadRule apply(LoadRule load) const;
};

struct AutopilotRules {
  std::vector<AvoidRule> avoid;
  LauncherRule launchers;
  Pace pace;
  std::vector<LoadRule> loads;
  LoadRule unknownLoad;

  // The rules of the content folder in use; throws std::runtime_error naming the file when it
  // is there but malformed.
  static AutopilotRules load();
  static AutopilotRules builtIn();
  // The gentlest rule among the item names (a mixed load goes at its most fragile item's pace).
  LoadRule forItems(const std::vector<std::string>& itemNames) const;
};

}  // namespace tools
