#include "engine/scene/Template.h"

namespace engine {

std::shared_ptr<Template> Template::load(const std::filesystem::path&, const std::string& name) {
  // Read through a reader of its own, so the templates it holds are checked for cycles too.
  TemplateReader reader(Assets::root());
  return reader.read(name);
}

}  // namespace engine
