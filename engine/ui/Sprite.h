#pragma once
// A named picture for images, panels and buttons: RGBA pixels, 8 bits a channel, rows from the
// top, for the front end to upload as a texture. Loading needs no GL context.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite : public Asset {
 public:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height × 4 bytes

  // A PNG (or any picture stb_image reads) under content/; throws std::runtime_error naming the
  // file when it cannot be read or decoded.
  static std::shared_ptr<Sprite> load(const std::filesystem::path& file, const std::string& name);
  // A picture made in code; put it under a name with Assets::put for scene files to use.
  static std::shared_ptr<Sprite> make(int width, int height, std::vector<std::uint8_t> rgba);
  static std::shared_ptr<Sprite> solid(int width, int height, vec4 colour);

  vec4 pixel(int x, int y) const;  // 0..1 per channel
};

}  // namespace engine
