#pragma once
// Assets (clips, sprites, meshes, materials) named by their path under content/. Each asset
// type loads itself with `static std::shared_ptr<A> load(const std::filesystem::path& file,
// const std::string& name)`, which throws std::runtime_error on a bad file. Loaded once, shared.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string path;  // as named in content, relative to the content root
};

class Assets {
 public:
  static void setRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // The file behind an asset name; refuses names that leave the content root.
  static std::filesystem::path resolve(const std::string& name);

  template <class A> static std::shared_ptr<A> load(const std::string& name) {
    auto& slot = cache()[{std::type_index(typeid(A)), name}];
    if (auto hit = std::dynamic_pointer_cast<A>(slot)) return hit;
    std::shared_ptr<A> asset = A::load(resolve(name), name);
    asset->path = name;
    slot = asset;
    return asset;
  }
  // An asset made in code under a name, so scene files can name it too.
  template <class A> static void put(const std::string& name, std::shared_ptr<A> asset) {
    asset->path = name;
    cache()[{std::type_index(typeid(A)), name}] = std::move(asset);
  }
  static void clear();

 private:
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& cache();
};

}  // namespace engine
