/*
 * Turns JSON text into descriptions and checks their shape, while component types and field values
 * are left for the build. SceneFile::read() loads the document and runs parseObject() on each
 * root; that recurses into children and, for an instance, asks the TemplateReader, which calls
 * parseObject() on the other file. Component descriptions hold raw pointers into the parsed
 * documents, so the scene and each Template keep their document alive. Content failures leave as
 * SceneError, gaining a file and JSON path at each template boundary.
 */
#include "engine/scene/SceneFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/scene/Template.h"

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& file, const std::string& pointer, const std::string& what) {
  throw SceneError(contentError(file, pointer, what));
}

std::string typeName(const json& j) {
  if (j.is_number()) return "number";
  return j.type_name();
}

vec3 readVec3(const json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_array()) fail(file, pointer, "expected a list of 3 numbers, got " + typeName(j));
  if (j.size() != 3) fail(file, pointer, "expected a list of 3 numbers, got " + std::to_string(j.size()));
  vec3 v;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!j[i].is_number()) fail(file, pointerTo(pointer, i), "expected a number, got " + typeName(j[i]));
    v[glm::length_t(i)] = j[i].get<float>();
    // A number may fit a double and not a float: 1e39 parses, but becomes infinity here.
    if (!std::isfinite(v[glm::length_t(i)])) fail(file, pointerTo(pointer, i), "the number is out of float's range");
  }
  return v;
}

std::string readString(const json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_string()) fail(file, pointer, "expected a string, got " + typeName(j));
  return j.get<std::string>();
}

const json& readList(const json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_array()) fail(file, pointer, "expected a list, got " + typeName(j));
  return j;
}

ComponentDesc readComponent(const json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_object()) fail(file, pointer, "expected a component object, got " + typeName(j));
  auto type = j.find("type");
  if (type == j.end()) fail(file, pointer, "a component needs a \"type\"");
  return {readString(*type, file, pointerTo(pointer, "type")), &j, file, pointer};
}

// The list is closed so that a misspelt key such as "postion" is an error rather than a value
// silently ignored.
bool isObjectKey(const std::string& key) {
  static const char* const keys[] = {"name", "tag", "active", "position", "rotation", "scale",
                                     "components", "children", "template", "overrides"};
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

}  // namespace

std::string contentError(const std::string& file, const std::string& pointer, const std::string& what) {
  return file + ": " + (pointer.empty() ? std::string("(top level)") : pointer) + ": " + what;
}

std::string pointerTo(const std::string& pointer, const std::string& key) {
  std::string out = pointer + "/";
  // One pass over the characters, so the "~" of an escape is not escaped again: key "a/b" below
  // "/x" gives "/x/a~1b".
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string pointerTo(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

std::filesystem::path contentFile(const std::filesystem::path& root, const std::string& name) {
  // Normalising first folds inner steps: "a/../b" becomes "b" and passes, "a/../../b" becomes
  // "../b" and is refused. The empty name is tested first, since an empty path has no first
  // element to read.
  const std::filesystem::path rel = std::filesystem::path(name).lexically_normal();
  if (name.empty() || rel.is_absolute() || *rel.begin() == "..")
    throw SceneError("'" + name + "' is not a path inside the content folder");
  return root / rel;
}

std::shared_ptr<const json> readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // Moved into place once, so the parent links that diagnostics follow stay right.
    // An object is two JSON levels (the object and its children list), plus room for fields.
    constexpr int maxJsonDepth = 2 * kMaxObjectDepth + 16;
    // The limit is 2 * 256 + 16 = 528, tested while parsing, so an over-deep file stops before its
    // tree is complete. The SceneError is no json::exception and passes the handler below
    // unchanged. Returning true keeps the value.
    return std::make_shared<const json>(json::parse(text.str(), [&](int depth, json::parse_event_t, json&) {
      if (depth > maxJsonDepth)
        throw SceneError(file.string() + ": nested deeper than " + std::to_string(maxJsonDepth) + " levels");
      return true;
    }));
  } catch (const json::exception& e) {  // a syntax error, or a number past double's range
    throw SceneError(file.string() + ": not JSON: " + e.what());
  }
}

std::shared_ptr<Template> TemplateReader::read(const std::string& name) {
  // A template enters read_ once it is fully parsed, so one still being read is found here
  // instead. If a names b and b names a, the message is "template cycle: a -> b -> a".
  for (const std::string& open : open_) {
    if (open != name) continue;
    std::string chain;
    for (const std::string& o : open_) chain += o + " -> ";
    throw SceneError("template cycle: " + chain + name);
  }
  if (auto hit = read_.find(name); hit != read_.end()) return hit->second;

  const std::filesystem::path path = contentFile(root_, name);
  auto t = std::make_shared<Template>();
  t->path = name;
  t->document_ = readJsonFile(path);
  open_.push_back(name);
  // Takes the name off the chain on a throw as well as on return.
  struct Close {
    std::vector<std::string>& open;
    ~Close() { open.pop_back(); }
  } close{open_};
  t->root_ = parseObject(*t->document_, path.string(), "", *this);
  read_[name] = t;
  return t;
}

ObjectDesc parseObject(const json& j, const std::string& file, const std::string& pointer,
                       TemplateReader& templates, int depth) {
  if (!j.is_object()) fail(file, pointer, "expected an object, got " + typeName(j));
  // Roots are at depth 0, so the deepest object allowed is at 255. TemplateReader::read() starts a
  // template at 0 again, so the count is per file.
  if (depth >= kMaxObjectDepth)
    fail(file, pointer, "objects nest at most " + std::to_string(kMaxObjectDepth) + " deep");
  ObjectDesc d;
  d.file = file;
  d.pointer = pointer;
  // This pass reads the plain values and refuses unknown keys; the keys that shape the object wait
  // until it is known whether this is an instance.
  for (const auto& [key, value] : j.items()) {
    const std::string at = pointerTo(pointer, key);
    if (!isObjectKey(key)) fail(file, at, "unknown key \"" + key + "\"");
    if (key == "name") d.name = readString(value, file, at);
    else if (key == "tag") d.tag = readString(value, file, at);
    else if (key == "active") {
      if (!value.is_boolean()) fail(file, at, "expected true or false, got " + typeName(value));
      d.active = value.get<bool>();
    } else if (key == "position") d.position = readVec3(value, file, at);
    else if (key == "rotation") d.rotation = readVec3(value, file, at);
    else if (key == "scale") d.scale = readVec3(value, file, at);
  }

  if (auto t = j.find("template"); t != j.end()) {
    const std::string at = pointerTo(pointer, "template");
    for (const char* key : {"components", "children"})
      if (j.contains(key)) fail(file, pointerTo(pointer, key), "a template instance takes overrides, not components or children");
    const std::string name = readString(*t, file, at);
    try {
      d.instanceOf = templates.read(name);
    } catch (const SceneError& e) {
      // Puts the place that named the template in front of the template's own error, so nested
      // templates give the chain from the outer file inwards.
      fail(file, at, e.what());
    }
    if (auto o = j.find("overrides"); o != j.end()) {
      const std::string oat = pointerTo(pointer, "overrides");
      if (!o->is_object()) fail(file, oat, "expected an object of component types, got " + typeName(*o));
      for (const auto& [type, fields] : o->items()) {
        const std::string fat = pointerTo(oat, type);
        if (!fields.is_object()) fail(file, fat, "expected an object of fields, got " + typeName(fields));
        d.overrides.push_back({type, &fields, file, fat});
      }
    }
    return d;
  }

  if (j.contains("overrides")) fail(file, pointerTo(pointer, "overrides"), "overrides belong to a template instance");
  // Asked for after the instance branch has returned, since an instance may keep its template
  // root's name.
  if (!d.name) fail(file, pointer, "an object needs a \"name\"");
  if (auto c = j.find("components"); c != j.end()) {
    const std::string at = pointerTo(pointer, "components");
    // readList() is in the loop condition, so the type is checked before the first element is
    // touched, and for an empty list too.
    for (std::size_t i = 0; i < readList(*c, file, at).size(); ++i)
      d.components.push_back(readComponent((*c)[i], file, pointerTo(at, i)));
  }
  if (auto c = j.find("children"); c != j.end()) {
    const std::string at = pointerTo(pointer, "children");
    for (std::size_t i = 0; i < readList(*c, file, at).size(); ++i)
      d.children.push_back(parseObject((*c)[i], file, pointerTo(at, i), templates, depth + 1));
  }
  return d;
}

SceneFile SceneFile::read(const std::filesystem::path& root, const std::string& name,
                          const std::function<void(float)>& progress, const std::atomic<bool>* cancel) {
  const auto report = [&](float share) {
    if (progress) progress(share);
  };
  SceneFile scene;
  const std::filesystem::path path = contentFile(root, name);
  scene.file = path.string();
  report(0.f);
  scene.document = readJsonFile(path);
  report(0.4f);
  const json& doc = *scene.document;
  if (!doc.is_object()) fail(scene.file, "", "expected {\"objects\": [...]}, got " + typeName(doc));
  for (const auto& [key, value] : doc.items())
    if (key != "objects") fail(scene.file, pointerTo("", key), "unknown key \"" + key + "\"");
  auto objects = doc.find("objects");
  if (objects == doc.end()) fail(scene.file, "", "a scene needs \"objects\"");
  readList(*objects, scene.file, "/objects");

  TemplateReader templates(root);
  const std::size_t count = objects->size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked at between roots: a cancel that comes during the file read or inside one root is
    // noticed when the next root begins.
    if (cancel && cancel->load()) throw SceneError(scene.file + ": load cancelled");
    scene.roots.push_back(parseObject((*objects)[i], scene.file, pointerTo("/objects", i), templates));
    // Reading counts for 0.4 and the roots share 0.6: after 3 of 4 the share is 0.85. With no
    // roots the loop is skipped, so there is no division by zero.
    report(0.4f + 0.6f * float(i + 1) / float(count));
  }
  report(1.f);
  scene.templates = templates.templates();
  return scene;
}

}  // namespace engine
