#pragma once
// A template: one object with its children and components, kept as parsed content and built
// anew by every instance (a scene file's "template" key, instantiate(), a component field).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"

namespace engine {

class Template : public Asset {
 public:
  // The asset loader: `name` is the path under content/. Throws SceneError on a bad file.
  static std::shared_ptr<Template> load(const std::filesystem::path& file, const std::string& name);

  const ObjectDesc& root() const { return root_; }
  // The root's name as its file gives it (the inner template's, when the root is an instance).
  const std::string& rootName() const { return root_.name ? *root_.name : root_.instanceOf->rootName(); }
  const std::string& file() const { return root_.file; }

 private:
  friend class TemplateReader;
  std::shared_ptr<const json> document_;  // the component descriptions point into it
  ObjectDesc root_;
};

}  // namespace engine
