// The quality setting as the settings panel and the next start see it, and the renderer's list
// of what it draws as components come and go.
#include <algorithm>
#include <filesystem>

#include "engine/core/Context.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySetting.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::QualityLevel;
using RenderQuality = test::RenderTest;

TEST_F(RenderQuality, TheQualityButtonStepsAndTheChoiceIsThereOnTheNextStart) {
  const auto dir = std::filesystem::temp_directory_path() / "sr_render_quality";
  std::filesystem::remove_all(dir);
  auto store = engine::KeyValueStore::open(dir);
  ASSERT_NE(store, nullptr);
  engine::context().setStore(store.get());
  EXPECT_EQ(engine::RenderQuality::saved(), QualityLevel::Medium) << "a fresh store draws at medium";

  engine::SceneObject& o = rt.createObject("QualityButton");
  o.addComponent<engine::QualitySetting>();
  auto& button = o.addComponent<engine::Button>();
  button.target = &o;
  button.method = "Next";
  auto& label = rt.createObject("Label", &o).addComponent<engine::Text>();
  run(1);
  EXPECT_EQ(label.text, "Quality: medium");
  const struct {
    QualityLevel level;
    const char* shown;
  } presses[] = {{QualityLevel::High, "Quality: high"}, {QualityLevel::Low, "Quality: low"}};
  for (const auto& p : presses) {
    ASSERT_TRUE(button.press());
    EXPECT_EQ(engine::RenderQuality::saved(), p.level);
    EXPECT_EQ(label.text, p.shown);
  }

  store.reset();  // the game ends; the next start opens the same folder
  store = engine::KeyValueStore::open(dir);
  engine::context().setStore(store.get());
  EXPECT_EQ(engine::RenderQuality::saved(), QualityLevel::Low);
  EXPECT_EQ(engine::RenderQuality::of(engine::RenderQuality::saved()).level, QualityLevel::Low);

  engine::Prefs::setString("render.quality", "ultra");  // a store written by someone else
  EXPECT_EQ(engine::RenderQuality::saved(), QualityLevel::Medium);
  engine::context().setStore(nullptr);
  store.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(RenderQuality, EachLevelDrawsLessThanTheOneAbove) {
  const auto low = engine::RenderQuality::of(QualityLevel::Low), medium = engine::RenderQuality::of(QualityLevel::Medium),
             high = engine::RenderQuality::of(QualityLevel::High);
  EXPECT_LE(low.resolutionScale, medium.resolutionScale);
  EXPECT_LE(medium.resolutionScale, high.resolutionScale);
  EXPECT_LE(low.shadowReach, medium.shadowReach);
  EXPECT_LE(medium.shadowReach, high.shadowReach);
  EXPECT_LE(low.particleFill, medium.particleFill);
  EXPECT_LE(medium.particleFill, high.particleFill);
  for (QualityLevel l : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
    EXPECT_EQ(engine::parseQuality(engine::qualityName(l)), l);
  EXPECT_EQ(engine::parseQuality("Medium"), std::nullopt);
  EXPECT_EQ(engine::parseQuality(""), std::nullopt);
}

bool listed(const engine::MeshRenderer* r) {
  const auto& items = engine::RenderRegistry::meshRenderers().items();
  return std::any_of(items.begin(), items.end(), [&](const auto& h) { return h.get() == r && r; });
}

TEST_F(RenderQuality, RenderersAreListedWhileTheyAreEnabledOnAnActiveObject) {
  engine::SceneObject& parent = rt.createObject("Camp");
  engine::SceneObject& child = rt.createObject("Tent", &parent);
  auto& r = child.addComponent<engine::MeshRenderer>();
  auto& other = rt.createObject("Rock").addComponent<engine::MeshRenderer>();
  run(1);
  EXPECT_TRUE(listed(&r));
  EXPECT_TRUE(listed(&other));

  r.setEnabled(false);
  EXPECT_FALSE(listed(&r)) << "disabled";
  r.setEnabled(true);
  EXPECT_TRUE(listed(&r));
  parent.setActive(false);
  EXPECT_FALSE(listed(&r)) << "its parent put away";
  parent.setActive(true);
  EXPECT_TRUE(listed(&r));

  const engine::Handle<engine::MeshRenderer> gone(&r);
  rt.destroy(parent);
  run(1);
  EXPECT_FALSE(gone) << "destroyed with its parent";
  const auto& items = engine::RenderRegistry::meshRenderers().items();
  EXPECT_EQ(std::count(items.begin(), items.end(), gone), 0) << "and signed out";
  EXPECT_TRUE(listed(&other)) << "the one left keeps its place";
}

}  // namespace
