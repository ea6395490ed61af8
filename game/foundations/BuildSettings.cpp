#include "game/foundations/BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace game {

BuildSettings BuildSettings::load(const std::string& file) {
  BuildSettings s;
  try {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the file");
    const nlohmann::json j = nlohmann::json::parse(in);
    s.storeUrl = j.at("storeUrl").get<std::string>();
    s.makerUrl = j.at("makerUrl").get<std::string>();
    s.shareUrl = j.at("shareUrl").get<std::string>();
    s.otherTitleUrl = j.at("otherTitleUrl").get<std::string>();
    for (const auto& t : j.at("promotedTitles")) s.promotedTitles.push_back({t.at("name"), t.at("url")});
    const auto& ads = j.at("ads");
    s.videoGameId = ads.at("videoGameId").get<std::string>();
    s.videoSupported = ads.at("videoSupported").get<bool>();
    // The one optional key: value falls back to false when it is absent, where at would throw.
    s.videoTestMode = ads.value("testMode", false);
  } catch (const std::exception& e) {
    engine::log::error(file, ": ", e.what(), "; the build settings stay empty");
    // A fresh record, because s may already be partly filled.
    return BuildSettings{};
  }
  return s;
}

const BuildSettings& buildSettings() {
  engine::Context& c = engine::context();
  if (const BuildSettings* read = c.find<BuildSettings>()) return *read;
  return c.emplace<BuildSettings>(BuildSettings::load((engine::Assets::root() / "settings.json").string()));
}

}  // namespace game
