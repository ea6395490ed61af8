#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <unistd.h>

#include "engine/ui/Theme.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = SR_SOURCE_DIR "/content";

json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

void eachObject(const json& objects, const std::function<void(const json&)>& visit) {
  for (const json& o : objects) {
    visit(o);
    if (o.contains("children")) eachObject(o.at("children"), visit);
  }
}

// The generators put every text on the theme's type scale and every button's icon in the
// sprites: a size or a picture slipped in by hand shows here.
TEST(Theme, TheScenesUseOnlyTheTypeScaleAndIconsThatExist) {
  const auto theme = engine::Theme::load(kContent / engine::Theme::kFile, engine::Theme::kFile);
  const std::set<float> scale{theme->type.title, theme->type.heading, theme->type.body, theme->type.small};
  for (const char* scene : {"scenes/menu.json", "scenes/level.json"}) {
    eachObject(readJson(kContent / scene).at("objects"), [&](const json& o) {
      for (const json& c : o.value("components", json::array())) {
        if (c.value("type", "") == "Text") {
          EXPECT_TRUE(scale.contains(c.value("fontSize", 24.f)))
              << scene << ": " << o.value("name", "") << " is " << c.value("fontSize", 24.f) << " px";
        }
        if (c.value("type", "") == "Image" && c.contains("sprite") && c.at("sprite").is_string()) {
          EXPECT_TRUE(fs::exists(kContent / c.at("sprite").get<std::string>())) << scene << ": " << c.at("sprite");
        }
      }
    });
  }
  const json themeFile = readJson(kContent / engine::Theme::kFile);  // kept alive: items() only refers to it
  for (const auto& [button, sprite] : themeFile.at("icons").items())
    EXPECT_TRUE(fs::exists(kContent / sprite.get<std::string>())) << button << ": " << sprite;
}

class ThemeFile : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(file); }
  void write(const std::string& text) { std::ofstream(file) << text; }
  fs::path file = fs::temp_directory_path() / ("sr_theme_test_" + std::to_string(::getpid()) + ".json");
};

TEST_F(ThemeFile, FieldsLeftOutKeepTheBuiltInLook) {
  write(R"({"palette": {"amber": [1, 0.5, 0]}, "type": {"title": 72}, "plate": {"radius": 4}})");
  const auto theme = engine::Theme::load(file, "theme");
  const engine::Theme builtIn;
  EXPECT_EQ(theme->palette.amber, engine::vec4(1.f, 0.5f, 0.f, 1.f)) << "no alpha given: opaque";
  EXPECT_EQ(theme->palette.olive, builtIn.palette.olive);
  EXPECT_FLOAT_EQ(theme->type.title, 72.f);
  EXPECT_FLOAT_EQ(theme->type.body, builtIn.type.body);
  EXPECT_FLOAT_EQ(theme->plate.radius, 4.f);
  EXPECT_FLOAT_EQ(theme->plate.lip, builtIn.plate.lip);
}

TEST_F(ThemeFile, ABrokenFileNamesItself) {
  for (const char* text : {"{\"palette\": {\"sand\": [1]}}", "{\"type\": {\"body\": \"big\"}}", "{not json"}) {
    write(text);
    try {
      engine::Theme::load(file, "ui/theme.json");
      ADD_FAILURE() << text << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("ui/theme.json"), std::string::npos) << e.what();
    }
  }
  fs::remove(file);
  EXPECT_THROW(engine::Theme::load(file, "ui/theme.json"), std::runtime_error) << "a missing file";
}

}  // namespace
