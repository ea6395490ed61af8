#include "tools/autopilot/AutopilotRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Assets.h"

namespace tools {

using nlohmann::json;

AutopilotRules AutopilotRules::builtIn() {
  AutopilotRules r;
  r.avoid = {{"MinesScript", "", 1.5f, 0.6f, {}},
             {"", "Animals", 1.2f, 0.8f, {}},
             {"NavigationScript", "", 2.5f, 1.5f, {}},
             {"Rigidbody", "", 1.f, 0.5f, {"PlayerCar", "Player", "Assests", "Animals"}}};
  r.loads = {{"Sandbag", 2.5f, 14.f}, {"Barrel", 1.8f, 12.f},   {"VehicleMine", 2.2f, 13.f}, {"WoodLog", 1.6f, 12.f},
             {"Missile", 1.5f, 12.f}, {"MedicalBox", 2.f, 13.f}, {"AmmoBox", 2.2f, 13.f}};
  return r;
}

AutopilotRules AutopilotRules::load() {
  const std::filesystem::path file = engine::Assets::root() / "autopilot.json";
  if (!std::filesystem::exists(file)) return builtIn();
  std::ifstream in(file);
  AutopilotRules r;
  // "avoid" and "loads" must be present, since at() throws without them; the other keys are
  // optional. Parse errors and wrong types end up in the same catch, which puts the file's name in
  // front.
  try {
    const json doc = json::parse(in);
    for (const json& a : doc.at("avoid")) {
      AvoidRule rule;
      rule.component = a.value("component", "");
      rule.tag = a.value("tag", "");
      rule.clearance = a.value("clearance", rule.clearance);
      rule.radius = a.value("radius", rule.radius);
      rule.exceptTags = a.value("exceptTags", std::vector<std::string>{});
      // Equal emptiness means both are given or neither is, and either way the rule is refused.
      if (rule.component.empty() == rule.tag.empty())
        throw std::runtime_error("an avoid rule names either a \"component\" or a \"tag\"");
      r.avoid.push_back(rule);
    }
    for (const json& l : doc.at("loads"))
      r.loads.push_back({l.at("items").get<std::string>(), l.value("lateral", 2.f), l.value("topSpeed", 14.f)});
    if (doc.contains("launchers"))
      r.launchers = {doc["launchers"].value("wait", true), doc["launchers"].value("clearance", r.launchers.clearance)};
    if (doc.contains("unknownLoad"))
      r.unknownLoad = {"", doc["unknownLoad"].value("lateral", 2.f), doc["unknownLoad"].value("topSpeed", 14.f)};
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  return r;
}

Pace Pace::careful() { return {}; }
// Fast but keeping the load: over each load's careful top speed and half as much grip again.
Pace Pace::fast() { return {"fast", 50 / 3.6f, 1.2f, 1.5f}; }

std::optional<Pace> Pace::named(const std::string& name) {
  for (const Pace& p : {careful(), fast()})
    if (p.name == name) return p;
  return std::nullopt;
}

LoadRule Pace::apply(LoadRule load) const {
  load.topSpeed = std::min(load.topSpeed * speedShare, topSpeed);
  load.lateral *= lateralShare;
  return load;
}

LoadRule AutopilotRules::forItems(const std::vector<std::string>& itemNames) const {
  LoadRule gentlest;
  bool found = false;
  // A name matches when it starts with the prefix. On equal grip the earlier rule stays; items
  // without a rule don't count unless none has one.
  for (const std::string& name : itemNames)
    for (const LoadRule& rule : loads)
      if (name.rfind(rule.itemPrefix, 0) == 0 && (!found || rule.lateral < gentlest.lateral)) {
        gentlest = rule;
        found = true;
      }
  return found ? gentlest : unknownLoad;
}

}  // namespace tools
