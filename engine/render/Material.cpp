/*
 * Builds materials from values in code or from a JSON file whose keys are each optional, an absent
 * one leaving the member's default. Loading a material also loads the texture it names through
 * Assets, so a failure there comes out as this material's error too.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

std::shared_ptr<Material> Material::make(vec4 color, std::shared_ptr<Sprite> texture) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

std::shared_ptr<Material> Material::load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("material '" + name + "': cannot read " + file.string());
  auto m = std::make_shared<Material>();
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    if (j.contains("color")) {
      const auto& c = j.at("color");
      // Alpha may be left out: [1, 0.5, 0] gives an alpha of 1, while fewer than three numbers
      // make at() throw.
      m->color = vec4(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                      c.size() > 3 ? c.at(3).get<float>() : 1.f);
    }
    if (j.contains("textureScale"))
      m->textureScale = vec2(j.at("textureScale").at(0).get<float>(), j.at("textureScale").at(1).get<float>());
    if (j.contains("blend")) {
      const std::string blend = j.at("blend").get<std::string>();
      // Thrown inside the try, so the handler below adds the material's name and file.
      if (blend != "additive" && blend != "alpha") throw std::runtime_error("blend must be \"alpha\" or \"additive\", not \"" + blend + "\"");
      m->additive = blend == "additive";
    }
    if (j.contains("mainTexture")) m->mainTexture = Assets::load<Sprite>(j.at("mainTexture").get<std::string>());
  } catch (const std::exception& e) {
    throw std::runtime_error("material '" + name + "' (" + file.string() + "): " + e.what());
  }
  return m;
}

}  // namespace engine
