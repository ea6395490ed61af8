/*
 * Reads the list of scene files and looks scenes up by index. Each entry is checked while reading,
 * so a list that was returned holds strings throughout, though not necessarily files that exist.
 */
#include "engine/scene/BuildList.h"

#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"

namespace engine {

BuildList BuildList::read() { return read(Assets::root()); }

BuildList BuildList::read(const std::filesystem::path& root) {
  const std::filesystem::path path = root / "build.json";
  const std::string file = path.string();
  const std::shared_ptr<const json> doc = readJsonFile(path);
  // A document that isn't an object gets the end iterator, so it fails with the same message as
  // one without "scenes".
  auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
  if (scenes == doc->end()) throw SceneError(contentError(file, "", "expected {\"scenes\": [...]}"));
  if (!scenes->is_array()) throw SceneError(contentError(file, "/scenes", "expected a list of scene files"));
  BuildList list;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const json& s = (*scenes)[i];
    if (!s.is_string()) throw SceneError(contentError(file, pointerTo("/scenes", i), "expected a scene file path"));
    list.scenes.push_back(s.get<std::string>());
  }
  return list;
}

const std::string& BuildList::scene(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. An empty list
  // refuses every index.
  if (index < 0 || std::size_t(index) >= scenes.size())
    throw SceneError("build index " + std::to_string(index) + " is out of range: the build list has " +
                     std::to_string(scenes.size()) + " scene(s)");
  return scenes[std::size_t(index)];
}

}  // namespace engine
