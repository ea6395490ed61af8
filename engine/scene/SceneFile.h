#pragma once
// Scene files and template files: JSON, under content/.
//
// A scene file:      {"objects": [<object>, ...]}        its root objects, in scene order
// A template file:   <object>                            one object (with its children)
//
// <object>:
//   "name":       string, required
//   "tag":        string, default "Untagged"
//   "active":     bool, default true
//   "position":   [x, y, z] metres, relative to the parent, default [0, 0, 0]
//   "rotation":   [pitch, yaw, roll] degrees, relative to the parent, default [0, 0, 0]
//   "scale":      [x, y, z], default [1, 1, 1]
//   "components": [{"type": "<registered type name>", "<field>": <value>, ...}, ...]
//   "children":   [<object>, ...]                          in order
//
// A template instance is an object with "template": "<template file under content/>" in place
// of "components" and "children". Its optional "name", "tag", "active", "position", "rotation"
// and "scale" replace the template root's; its optional
//   "overrides": {"<component type>": {"<field>": <value>, ...}, ...}
// set fields of the first component of that type on the template root, after the template's own.
//
// Field values, as the component's field table reads them: numbers, bools, strings, lists,
// records as objects, an object reference as a path (or null), an asset as its path under
// content/ (or null). "type" is the one key of a component that is not a field.
//
// Paths are "/"-separated names. In a scene file a path starts at a root object; a single name
// is the first object of that name, active or not, in scene order; the objects that survive
// scene loads are looked at last. Inside a template a path reads as if the template were a
// scene of one root, under the name its file gives the root (an instance's name override does
// not change it); a path that names nothing inside the template is looked up where the
// template is instantiated: the enclosing template, the scene being loaded, or the live scene.
// Override values are written in the enclosing file and read its paths.
//
// Every object exists before any field is set, so a reference may point forward. Errors name
// the file and the JSON path: "content/scenes/level.json: /objects/3/components/0/time: ...".
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Template;

// A content file that cannot be used. The message names the file and the JSON path.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "file: /json/pointer: what"
std::string contentError(const std::string& file, const std::string& pointer, const std::string& what);
// The JSON pointer of `key` below `pointer` ("~" and "/" escaped).
std::string pointerTo(const std::string& pointer, const std::string& key);
std::string pointerTo(const std::string& pointer, std::size_t index);

struct ComponentDesc {
  std::string type;
  const json* node = nullptr;  // its fields, inside the document its file keeps alive
  std::string file, pointer;
};

struct ObjectDesc {
  std::string file, pointer;
  std::optional<std::string> name, tag;
  std::optional<bool> active;
  std::optional<vec3> position, rotation, scale;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::shared_ptr<const Template> instanceOf;  // set for a template instance
  std::vector<ComponentDesc> overrides;        // by component type, onto the template root
};

// Reads the templates one load needs: each file once; a template inside itself is an error.
// Touches nothing but files, so it may run on a worker thread.
class TemplateReader {
 public:
  explicit TemplateReader(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}
  // Throws SceneError; the caller adds where the template was named.
  std::shared_ptr<Template> read(const std::string& name);
  const std::map<std::string, std::shared_ptr<Template>>& templates() const { return read_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::vector<std::string> open_;  // the chain of templates being read
  std::map<std::string, std::shared_ptr<Template>> read_;
};

// Objects nest at most this deep in one file: deeper is no scene of ours, and each level costs
// stack and a longer JSON path.
constexpr int kMaxObjectDepth = 256;

// One object of a file and everything below it; throws SceneError on a wrong shape.
ObjectDesc parseObject(const json& node, const std::string& file, const std::string& pointer,
                       TemplateReader& templates, int depth = 0);

// The file a content name stands for; refuses names that leave the content root.
std::filesystem::path contentFile(const std::filesystem::path& contentRoot, const std::string& name);
// A whole JSON file; throws SceneError naming the file when it is unreadable, not JSON, holds a
// number past double's range or nests deeper than any scene may.
std::shared_ptr<const json> readJsonFile(const std::filesystem::path& file);

// A parsed scene file, not yet built: safe to make on a worker thread.
struct SceneFile {
  std::string file;  // as errors name it
  std::shared_ptr<const json> document;
  std::vector<ObjectDesc> roots;
  std::map<std::string, std::shared_ptr<Template>> templates;

  // `progress` hears the share done, 0..1; `cancel` set stops the read with a SceneError.
  static SceneFile read(const std::filesystem::path& contentRoot, const std::string& name,
                        const std::function<void(float)>& progress = {},
                        const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
