// The game's animal templates as a herd needs them: the behaviour with its calls, a kinematic
// body the truck's bumper meets, an agent, and an animator whose five clips key the animal's
// own parts in the order the behaviour waits on (the third ends grazing, the fourth is half a rear).
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameHost.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneBuilder.h"
#include "game/wildlife/ZebraControllerScript.h"

namespace {

using engine::SceneObject;

class AnimalTemplate : public ::testing::TestWithParam<const char*> {
 protected:
  AnimalTemplate() {
    ctx.setContentRoot(SR_SOURCE_DIR "/content");
    app::GameHost::registerTypes();
    engine::Mesh::registerBuiltins();
    engine::registerModelMeshes();
  }
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
};

// Finds the first curve whose target is exactly this path, so a leg needs "Body/Haunch/LegFL" and
// not just "LegFL". The result points into the clip and is valid only while the clip lives; null
// means no such curve.
const engine::AnimationCurve* curveOn(const engine::AnimationClip& clip, const std::string& target) {
  for (const engine::AnimationCurve& c : clip.curves)
    if (c.target == target) return &c;
  return nullptr;
}

TEST_P(AnimalTemplate, CarriesWhatAHerdNeedsAndKeysItsOwnParts) {
  const auto animal = engine::Assets::load<engine::Template>(std::string("templates/") + GetParam() + ".json");
  engine::SceneBuilder builder(&rt.refs(), true);
  SceneObject& root = builder.addInstance(*animal);
  // The objects are added first and their fields set here, so every check of a component's values
  // has to come after this call.
  builder.setFields(true);

  EXPECT_EQ(root.tag(), "Animals");
  const auto* zebra = root.getComponent<game::ZebraControllerScript>();
  ASSERT_NE(zebra, nullptr);
  EXPECT_EQ(game::ZebraControllerScript::fault(root, zebra->audios), "");
  ASSERT_TRUE(zebra->deathSound);
  // A copy of the list, so the death sound can join the calls without changing the component under
  // test.
  std::vector<std::shared_ptr<engine::AudioClip>> sounds = zebra->audios;
  sounds.push_back(zebra->deathSound);
  for (const auto& clip : sounds) {  // ours, from tools/synth: short, and from silence to silence
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name());
    EXPECT_GT(clip->length(), 0.3f);
    EXPECT_LT(clip->length(), 1.5f);
    // A clip that begins or ends away from zero clicks when played, so its end samples may be at
    // most 64 either way.
    EXPECT_LE(std::abs(clip->samples().front()), 64);
    EXPECT_LE(std::abs(clip->samples().back()), 64);
  }
  const auto* body = root.getComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  const auto* box = root.getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The box's edges are its centre plus or minus half its height: a centre at 1.0 with height 1.0
  // spans 0.5 to 1.5 and passes both checks.
  EXPECT_LT(box->center.y - box->size.y / 2, 0.6f) << "low enough for a bumper";
  EXPECT_GT(box->center.y + box->size.y / 2, 1.4f) << "up to the withers";

  const auto* animator = root.getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // This list and the modes are matched to the clips by index. Clips moved around in a template
  // fail here even when all five are present.
  const char* parameters[] = {"Walk", "Eating", "EatingEnd", "Rearing", "Death"};
  const engine::ClipMode modes[] = {engine::ClipMode::Loop, engine::ClipMode::Hold, engine::ClipMode::Once,
                                    engine::ClipMode::Loop, engine::ClipMode::Once};
  ASSERT_EQ(animator->clips.size(), std::size(parameters));
  for (std::size_t i = 0; i < animator->clips.size(); ++i) {
    const engine::AnimationClip& clip = animator->clips[i];
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.parameter, parameters[i]);
    EXPECT_TRUE(animator->parameters.contains(parameters[i]));
    EXPECT_EQ(clip.mode, modes[i]);
    EXPECT_GT(clip.length, 0.f);
    for (const engine::AnimationCurve& curve : clip.curves) {
      EXPECT_NE(curve.target.empty() ? &root : root.findChild(curve.target), nullptr) << curve.target;
      // Must stop the test, since front() and back() on an empty key list are undefined.
      ASSERT_FALSE(curve.keys.empty());
      EXPECT_EQ(curve.keys.front().time, 0.f);
      EXPECT_LE(curve.keys.back().time, clip.length + 1e-4f);
    }
  }
  EXPECT_EQ(animator->parameters.at("Walk"), true) << "it walks from the start";
  for (const char* leg : {"LegFL", "LegFR", "LegHL", "LegHR"})
    EXPECT_NE(curveOn(animator->clips[0], std::string("Body/Haunch/") + leg), nullptr) << "the walk swings " << leg;
  // Clip 4 is "Death". Its last key must turn the body 80 to 100 degrees about z, to either side.
  const engine::AnimationCurve* fall = curveOn(animator->clips[4], "Body");
  ASSERT_NE(fall, nullptr);
  EXPECT_NEAR(std::abs(fall->keys.back().value.z), 90.f, 10.f) << "dead, it lies on its side";

  int parts = 0;
  // A lambda can't name itself, so it is handed itself as an argument; the written return type is
  // what lets it recurse.
  const auto visit = [&](auto& self, const SceneObject& o) -> void {
    if (const auto* r = o.getComponent<engine::MeshRenderer>()) {
      ++parts;
      EXPECT_TRUE(r->mesh) << o.name();
    }
    for (const SceneObject* c : o.children()) self(self, *c);
  };
  visit(visit, root);
  EXPECT_GE(parts, 7) << "torso, neck, four legs and a tail";
  builder.abandon();
}

// The generator ends each test's name with the template's name, so a failure tells which animal it
// was.
INSTANTIATE_TEST_SUITE_P(Herd, AnimalTemplate, ::testing::Values("zebra", "antelope"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
