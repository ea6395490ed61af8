#include "engine/ui/Theme.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

vec4 colourOf(const json& c) {
  return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.size() > 3 ? c.at(3).get<float>() : 1.f};
}

// Every field may be left out: it keeps the built-in value.
void read(const json& j, const char* key, float& out) {
  if (j.contains(key)) out = j.at(key).get<float>();
}
void read(const json& j, const char* key, vec4& out) {
  if (j.contains(key)) out = colourOf(j.at(key));
}

}  // namespace

std::shared_ptr<Theme> Theme::load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("theme '" + name + "': cannot read " + file.string());
  auto t = std::make_shared<Theme>();
  try {
    const json j = json::parse(in);
    const json none = json::object();
    const json& palette = j.contains("palette") ? j.at("palette") : none;
    for (auto [key, colour] : {std::pair{"olive", &t->palette.olive}, {"khaki", &t->palette.khaki},
                               {"sand", &t->palette.sand}, {"dark", &t->palette.dark}, {"amber", &t->palette.amber}})
      read(palette, key, *colour);
    const json& type = j.contains("type") ? j.at("type") : none;
    for (auto [key, size] : {std::pair{"title", &t->type.title}, {"heading", &t->type.heading},
                             {"body", &t->type.body}, {"small", &t->type.small}})
      read(type, key, *size);
    const json& plate = j.contains("plate") ? j.at("plate") : none;
    for (auto [key, value] : {std::pair{"radius", &t->plate.radius}, {"lip", &t->plate.lip},
                              {"pressedShade", &t->plate.pressedShade}, {"disabledGrey", &t->plate.disabledGrey},
                              {"disabledAlpha", &t->plate.disabledAlpha}, {"rim", &t->plate.rim}})
      read(plate, key, *value);
    const json& card = j.contains("panel") ? j.at("panel") : none;
    read(card, "backdrop", t->card.backdrop);
    read(card, "card", t->card.colour);
    read(card, "padding", t->card.padding);
    read(card, "radius", t->card.radius);
  } catch (const json::exception& e) {
    throw std::runtime_error("theme '" + name + "' (" + file.string() + "): " + e.what());
  }
  return t;
}

const Theme& Theme::current() {
  static const std::shared_ptr<Theme> theme = [] {
    try {
      return Assets::load<Theme>(kFile);
    } catch (const std::exception& e) {
      log::error(e.what(), "; the UI keeps its built-in look");
      return std::make_shared<Theme>();
    }
  }();
  return *theme;
}

}  // namespace engine
