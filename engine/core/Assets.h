#pragma once
// Assets (clips, sprites, meshes, materials) named by their path under content/. Each asset
// type loads itself with `static std::shared_ptr<A> load(const std::filesystem::path& file,
// const std::string& name)`, which throws std::runtime_error on a bad file. Loaded once into the
// context's cache, shared; the content root is the context's (Context::setContentRoot).
#include <filesystem>
#include <functional>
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
  static const std::filesystem::path& root();
  // The file behind an asset name; refuses names that leave the content root.
  static std::filesystem::path resolve(const std::string& name);

  template <class A> static std::shared_ptr<A> load(const std::string& name) {
    const std::pair<std::type_index, std::string> key{std::type_index(typeid(A)), name};
    auto& slot = cache()[key];
    if (auto hit = std::dynamic_pointer_cast<A>(slot)) return hit;
    const auto made = makers().find(key);
    std::shared_ptr<A> asset =
        made != makers().end() ? std::dynamic_pointer_cast<A>(made->second()) : A::load(resolve(name), name);
    asset->path = name;
    slot = asset;
    return asset;
  }
  // An asset made in code under a name, so scene files can name it too.
  template <class A> static void put(const std::string& name, std::shared_ptr<A> asset) {
    asset->path = name;
    cache()[{std::type_index(typeid(A)), name}] = std::move(asset);
  }
  // An asset made in code when it is first named, and again after clear(): built-in pictures.
  template <class A> static void provide(const std::string& name, std::function<std::shared_ptr<A>()> make) {
    makers()[{std::type_index(typeid(A)), name}] = [make = std::move(make)] { return std::shared_ptr<Asset>(make()); };
  }
  static void clear();  // the context's cache empties (a changed file is read again)

 private:
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& cache();
  static std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Asset>()>>& makers();
};

}  // namespace engine
