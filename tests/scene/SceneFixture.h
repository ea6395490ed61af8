#pragma once
// Test parts for scene loading: a content folder of its own, component types with every kind
// of field, a text asset, and a journal of lifecycle hooks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace scenetest {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// A text file as an asset; a missing file is refused the way every asset loader refuses.
class Note : public engine::Asset {
 public:
  std::string text;
  static std::shared_ptr<Note> load(const std::filesystem::path& file, const std::string&) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    auto n = std::make_shared<Note>();
    std::getline(in, n->text);
    return n;
  }
};

struct Orbit {
  SR_RECORD(Orbit)
  float distance = 10;
  engine::vec3 offset{0, 1, 0};
  static void reflect(engine::TypeBuilder<Orbit>& t) {
    t.field("distance", &Orbit::distance).field("offset", &Orbit::offset);
  }
};

// Every kind of field a scene sets, and a journal line for each hook.
class Marker : public engine::Component {
  SR_COMPONENT(Marker)
 public:
  std::string label = "m";
  int count = 0;
  float speed = 1;
  bool flag = false;
  engine::vec3 offset{0.f};
  std::vector<int> list;
  Orbit orbit;
  engine::Handle<engine::SceneObject> target;
  engine::Handle<Marker> partner;
  std::vector<engine::Handle<engine::SceneObject>> points;
  std::shared_ptr<Note> note;
  std::shared_ptr<engine::Template> spawn;

  void hook(const char* what) { journal().push_back(label + "." + what); }
  void Awake() override { hook("Awake"); }
  void OnEnable() override { hook("OnEnable"); }
  void Start() override { hook("Start"); }
  void Update() override { hook("Update"); }
  void OnDisable() override { hook("OnDisable"); }
  void OnDestroy() override { hook("OnDestroy"); }

  static void reflect(engine::TypeBuilder<Marker>& t) {
    t.field("label", &Marker::label).field("count", &Marker::count).field("speed", &Marker::speed);
    t.field("flag", &Marker::flag).field("offset", &Marker::offset).field("list", &Marker::list);
    t.field("orbit", &Marker::orbit).field("target", &Marker::target).field("partner", &Marker::partner);
    t.field("points", &Marker::points).field("note", &Marker::note).field("spawn", &Marker::spawn);
  }
};

// States what it expects of its scene, as game classes do for `supplyrun validate`.
class Expecting : public engine::Component {
  SR_COMPONENT(Expecting)
 public:
  std::vector<engine::Handle<engine::SceneObject>> points;
  std::string needs;
  static void validate(const Expecting& e, engine::Problems& p) {
    if (e.points.size() < 2) p.add(e.gameObject(), "expects at least 2 points, has " + std::to_string(e.points.size()));
    if (!e.needs.empty() && !engine::context().runtime().find(e.needs))
      p.add(e.gameObject(), "expects an active object named '" + e.needs + "'");
  }
  static void reflect(engine::TypeBuilder<Expecting>& t) {
    t.field("points", &Expecting::points).field("needs", &Expecting::needs);
  }
};

inline void registerTestTypes() {
  engine::TypeRegistry::add<Marker>();
  engine::TypeRegistry::add<Expecting>();
}

// A content folder of the test's own, made fresh and removed afterwards.
class ContentDir {
 public:
  ContentDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() / ("sr_scene_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ContentDir() { std::filesystem::remove_all(root_); }
  void write(const std::string& name, const std::string& text) const {
    const auto path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void buildList(const std::vector<std::string>& scenes) const {
    std::string text = "{\"scenes\": [";
    for (std::size_t i = 0; i < scenes.size(); ++i) text += (i ? ", \"" : "\"") + scenes[i] + "\"";
    write("build.json", text + "]}");
  }
  // Files or folders of another content folder, at the same paths.
  void copyFrom(const std::filesystem::path& from, const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
      std::filesystem::create_directories((root_ / name).parent_path());
      std::filesystem::copy(from / name, root_ / name, std::filesystem::copy_options::recursive);
    }
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

inline const std::vector<std::string> kSampleContent = {"scenes/sample_menu.json", "scenes/sample_level.json",
                                                       "templates/sample_truck.json", "audio"};

// A runtime with a scene manager over a content folder of the test's own.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    journal().clear();
    ctx.setContentRoot(content.root());
  }
  void frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
  ContentDir content;
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::SceneManager& scenes = ctx.make<engine::SceneManager>();
};

}  // namespace scenetest
