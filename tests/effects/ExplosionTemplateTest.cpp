// The explosion template as the mines clone it: every part plays once and is done, within its
// particle budget, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <vector>

#include "../support/ScenePlay.h"
#include "app/GameHost.h"
#include "engine/core/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/scene/Instantiate.h"

namespace {

class ExplosionTemplate : public test::ScenePlay {
 protected:
  ExplosionTemplate() : ScenePlay(SR_SOURCE_DIR "/tests/effects/content") {}
};

TEST_F(ExplosionTemplate, EveryPartPlaysOnceWithinItsBudgetAndIsDone) {
  app::GameHost& host = *host_;
  host.loadScene(0);
  host.frame(0.02f);
  engine::SceneObject& blast = engine::instantiate(*engine::Assets::load<engine::Template>("templates/explosion.json"),
                                                   engine::vec3(0, 0, 20), engine::quat(1.f, 0.f, 0.f, 0.f));
  std::vector<engine::ParticleSystem*> parts;
  for (engine::SceneObject* child : blast.children())
    if (auto* p = child->getComponent<engine::ParticleSystem>()) parts.push_back(p);
  ASSERT_GE(parts.size(), 5u) << "flash, fire, smoke, earth and debris at least";
  engine::PointLight* glow = blast.getComponentInChildren<engine::PointLight>();
  ASSERT_NE(glow, nullptr);

  int most = 0;
  std::vector<int> mostOfEach(parts.size(), 0);
  for (int frame = 0; frame < 30; ++frame) {
    host.frame(0.02f);
    int now = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      now += parts[i]->particleCount();
      mostOfEach[i] = std::max(mostOfEach[i], parts[i]->particleCount());
    }
    most = std::max(most, now);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_GT(mostOfEach[i], 0) << parts[i]->gameObject().name() << " plays";
  EXPECT_LE(most, 400) << "the software renderer's budget";
  EXPECT_FALSE(glow->enabled()) << "the flash is over in a blink";

  for (int frame = 0; frame < 400; ++frame) host.frame(0.02f);
  for (engine::ParticleSystem* p : parts) EXPECT_FALSE(p->isPlaying()) << p->gameObject().name() << " is done";
}

}  // namespace
