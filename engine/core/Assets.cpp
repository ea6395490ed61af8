#include "engine/core/Assets.h"

#include "engine/core/Context.h"

namespace engine {
namespace {
struct AssetCache {
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> assets;
};
}  // namespace

const std::filesystem::path& Assets::root() { return context().contentRoot(); }

std::filesystem::path Assets::resolve(const std::string& name) {
  const std::filesystem::path rel = std::filesystem::path(name).lexically_normal();
  if (name.empty() || rel.is_absolute() || *rel.begin() == "..")
    throw std::runtime_error("asset name '" + name + "' is not a path inside the content folder");
  return root() / rel;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Assets::cache() {
  return context().get<AssetCache>().assets;
}

std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Asset>()>>& Assets::makers() {
  // Makers are code, not state: registered once per process, they serve every context.
  static std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Asset>()>> made;
  return made;
}

// Makers stay registered, and assets still held elsewhere live on.
void Assets::clear() { cache().clear(); }

}  // namespace engine
