/*
 * Holds the content root and the two maps behind the header's templates, loaded assets and maker
 * functions, both keyed by type and name.
 */
#include "engine/core/Assets.h"

namespace engine {
namespace {
std::filesystem::path contentRoot = "content";
}

void Assets::setRoot(std::filesystem::path root) { contentRoot = std::move(root); }
const std::filesystem::path& Assets::root() { return contentRoot; }

std::filesystem::path Assets::resolve(const std::string& name) {
  // Normalising first lets "a/../b.wav" pass as "b.wav", while "a/../../b.wav" becomes "../b.wav"
  // and is refused.
  const std::filesystem::path rel = std::filesystem::path(name).lexically_normal();
  if (name.empty() || rel.is_absolute() || *rel.begin() == "..")
    throw std::runtime_error("asset name '" + name + "' is not a path inside the content folder");
  return contentRoot / rel;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Assets::cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> assets;
  return assets;
}

std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Asset>()>>& Assets::makers() {
  static std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Asset>()>> made;
  return made;
}

// Makers stay registered, and assets still held elsewhere live on.
void Assets::clear() { cache().clear(); }

}  // namespace engine
