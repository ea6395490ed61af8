#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace {

using Registry = test::UiTest;

// Scene files and the automation driver name these; renaming one breaks content.
TEST_F(Registry, TypesAndFieldsGoByTheirContentNames) {
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Widget", {"anchor", "pivot", "position", "size"}},
      {"Panel", {"color", "sprite"}},
      {"Text", {"text", "fontSize", "color", "alignment"}},
      {"Image", {"sprite", "fillAmount", "enabled", "color", "fillMethod"}},
      {"Button", {"pressable", "target", "method", "argument"}},
      {"Slider", {"value"}},
      {"Figure", {"kind", "color", "detail"}},
      {"Animator", {"parameters", "clipLengths", "clips"}},
      {"Carousel", {"scrollPosition", "step", "target", "moving"}},
  };
  for (const auto& [type, fields] : expected) {
    const engine::TypeInfo* info = engine::TypeRegistry::find(type);
    ASSERT_NE(info, nullptr) << type;
    for (const std::string& f : fields) EXPECT_NE(info->field(f), nullptr) << type << "." << f;
  }
  EXPECT_NE(engine::TypeRegistry::find("Animator")->method("SetBool"), nullptr);
  EXPECT_NE(engine::TypeRegistry::find("Carousel")->method("Next"), nullptr);
}

// Built by name with its fields by name, as the scene loader builds it, a button opens a panel
// through the switch on it.
TEST_F(Registry, AButtonFromSceneFieldsSwitchesAPanelOn) {
  engine::SceneObject& share = rt.createObject("SharePanel");
  share.addComponent(*engine::TypeRegistry::find("ActiveSwitch"));
  share.setActive(false);
  engine::SceneObject& o = rt.createObject("ShareButton");
  o.addComponent(*engine::TypeRegistry::find("Button"));
  auto& button = *o.getComponent<engine::Button>();
  set(button, "target", "SharePanel");
  set(button, "method", "SetActive");
  set(button, "argument", 1);

  EXPECT_TRUE(button.press());
  EXPECT_TRUE(share.activeSelf());
}

}  // namespace
