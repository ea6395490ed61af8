#pragma once
// A runtime with the drawing and widget types registered, our models and sprites at hand.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/render/ModelMeshes.h"
#include "engine/render/RenderTypes.h"
#include "tools/standin/StandInScene.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/Widget.h"

namespace test {

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::registerUiTypes();
    engine::registerRenderTypes();
    engine::registerStandInTypes();
  }
  RenderTest() {
    ctx.setContentRoot(SR_SOURCE_DIR "/content");
    engine::Mesh::registerBuiltins();
    engine::registerModelMeshes();
  }
  void run(int frames, float dt = 1.f / 60) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
  }
  engine::SceneObject& widget(const std::string& name, engine::SceneObject* parent, engine::vec2 position,
                              engine::vec2 size) {
    engine::SceneObject& o = rt.createObject(name, parent);
    auto& w = o.addComponent<engine::Widget>();
    w.anchor = w.pivot = engine::vec2(0.f);
    w.position = position;
    w.size = size;
    return o;
  }

  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
};

}  // namespace test
