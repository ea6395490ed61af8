#pragma once
// A behaviour that writes down every hook it gets, for tests of the frame order and lifecycle.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace test {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Probe : public engine::Component {
  SR_COMPONENT(Probe)
 public:
  explicit Probe(std::string name = "p") : label(std::move(name)) {}
  std::string label;
  int ticks = 0;
  static inline bool noteFixed = false;  // physics steps come and go with the frame length
  void note(const std::string& what) { journal().push_back(label + "." + what); }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override {
    if (noteFixed) note("FixedUpdate");
  }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void Tick() { ++ticks; note("Tick"); }
  int Add(int a, int b) { return a + b; }
  static void reflect(engine::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label).field("ticks", &Probe::ticks);
    t.method("Tick", &Probe::Tick).method("Add", &Probe::Add);
  }
};

// Steps frames of a fixed length.
inline void run(engine::Runtime& rt, int frames, float dt = 1.f / 60) {
  for (int i = 0; i < frames; ++i) rt.frame(dt);
}

}  // namespace test
