#pragma once
// The build list, content/build.json: {"scenes": ["scenes/menu.json", "scenes/level.json"]}.
// A scene is loaded by its index in the list: 0 the menu scene, 1 the level scene.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct BuildList {
  std::vector<std::string> scenes;  // paths under content/

  // content/build.json under the assets' content root. Throws SceneError on a bad file.
  static BuildList read();
  static BuildList read(const std::filesystem::path& contentRoot);
  // The scene file at `index`; throws SceneError when there is none.
  const std::string& scene(int index) const;
};

}  // namespace engine
