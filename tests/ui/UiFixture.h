#pragma once
// A runtime with the user-interface types registered and widgets made in code.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/Widget.h"

namespace test {

class UiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::registerUiTypes(); }

  engine::SceneObject& widget(const std::string& name, engine::SceneObject* parent, engine::vec2 anchor,
                              engine::vec2 pivot, engine::vec2 position, engine::vec2 size) {
    engine::SceneObject& o = rt.createObject(name, parent);
    auto& w = o.addComponent<engine::Widget>();
    w.anchor = anchor;
    w.pivot = pivot;
    w.position = position;
    w.size = size;
    return o;
  }
  void run(int frames, float dt = 1.f / 60) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
  }
  // Writes a field through the reflection table, as a scene file or the driver does.
  template <class C>
  void set(C& component, const char* field, const engine::json& value) {
    component.type().field(field)->set(&component, value, rt.refs());
  }
  template <class C>
  engine::json get(C& component, const char* field) {
    return component.type().field(field)->get(&component, rt.refs());
  }

  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
};

}  // namespace test
