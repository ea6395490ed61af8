/*
 * Builds sprites from a picture file, from given pixels or from one colour. The file and colour
 * routes both end in make, which checks the buffer's size and takes it over. Pixels lie row after
 * row, four bytes each, and pixel() relies on that layout.
 */
#include "engine/ui/Sprite.h"

#include <cassert>
#include <stdexcept>

// The decoder is compiled into this file alone, with internal linkage, so it never clashes with
// the copy in Debian's libstb or with another module's.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, const std::string& name) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image convert to RGBA whatever the file holds, so the size below is
  // right for greyscale too; channels receives the file's own count.
  stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!data) throw std::runtime_error("sprite '" + name + "' (" + file.string() + "): " + stbi_failure_reason());
  std::vector<std::uint8_t> rgba(data, data + std::size_t(width) * std::size_t(height) * 4);
  stbi_image_free(data);
  return make(width, height, std::move(rgba));
}

std::shared_ptr<Sprite> Sprite::make(int width, int height, std::vector<std::uint8_t> rgba) {
  assert(width > 0 && height > 0 && rgba.size() == std::size_t(width) * std::size_t(height) * 4 &&
         "a sprite holds width x height RGBA pixels");
  auto sprite = std::make_shared<Sprite>();
  sprite->width = width;
  sprite->height = height;
  sprite->pixels = std::move(rgba);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::solid(int width, int height, vec4 colour) {
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  // Adding 0.5 rounds to the nearest byte: a channel of 0.5 becomes 127.5 + 0.5 = 128.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(clamp01(colour[int(i % 4)]) * 255.f + 0.5f);
  return make(width, height, std::move(rgba));
}

vec4 Sprite::pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height && "pixel inside the sprite");
  // In a sprite 4 wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
  const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  return vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

}  // namespace engine
