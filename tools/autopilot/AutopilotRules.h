#pragma once
// What the autopilot steers round and how gently it carries each load: data, read from
// content/autopilot.json (the built-in rules when the file is missing), so a new hazard or load
// needs a line there, not code.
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
};

// A load, known by the names of its items ("Barrel1" starts with "Barrel"): the sideways
// acceleration it stays on the bed at, and its top speed.
struct LoadRule {
  std::string itemPrefix;
  float lateral = 2.f;  // m/s²
  float topSpeed = 14.f;  // m/s
};

struct AutopilotRules {
  std::vector<AvoidRule> avoid;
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
