#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/ui/Sprite.h"

namespace {

namespace fs = std::filesystem;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("sr-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "ui");
    context.setContentRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }
  engine::Context context;
  fs::path root;
};

TEST_F(SpriteTest, LoadsAPngAsTopDownRgba) {
  // 2 × 2: red, green / blue, half-transparent white.
  const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
  ASSERT_TRUE(stbi_write_png((root / "ui/lock.png").c_str(), 2, 2, 4, rgba, 8));

  const auto sprite = engine::Assets::load<engine::Sprite>("ui/lock.png");
  EXPECT_EQ(sprite->width, 2);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->pixels, std::vector<std::uint8_t>(std::begin(rgba), std::end(rgba)));
  EXPECT_EQ(sprite->path, "ui/lock.png");
  EXPECT_EQ(engine::Assets::load<engine::Sprite>("ui/lock.png"), sprite) << "loaded once, shared";

  const unsigned char grey[] = {100, 200};  // one channel is widened to RGBA
  ASSERT_TRUE(stbi_write_png((root / "ui/grey.png").c_str(), 2, 1, 1, grey, 2));
  EXPECT_EQ(engine::Assets::load<engine::Sprite>("ui/grey.png")->pixels,
            (std::vector<std::uint8_t>{100, 100, 100, 255, 200, 200, 200, 255}));
}

TEST_F(SpriteTest, ABadFileIsAnErrorNamingIt) {
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // load below.
  std::ofstream(root / "ui/broken.png") << "not a picture";
  for (const char* name : {"ui/broken.png", "ui/missing.png"}) {
    try {
      engine::Assets::load<engine::Sprite>(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

TEST_F(SpriteTest, MadeInCodeAndNamedForScenes) {
  engine::Assets::put("ui/white.png", engine::Sprite::solid(3, 2, engine::vec4(1, 0.5f, 0, 1)));
  const auto sprite = engine::Assets::load<engine::Sprite>("ui/white.png");
  EXPECT_EQ(sprite->pixels.size(), 3u * 2u * 4u);
  // 0.5 × 255 = 127.5 is stored as 128, so the channel reads back as 128/255. (2, 1) is the last
  // pixel of the 3 × 2 picture.
  EXPECT_EQ(sprite->pixel(2, 1), engine::vec4(1, 128 / 255.f, 0, 1));
}

}  // namespace
