#include "engine/render/Screenshot.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

bool writeScreenshot(const std::filesystem::path& file, int width, int height) {
  std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const std::size_t row = std::size_t(width) * 4;
  // GL reads bottom-up; pictures go top-down. The window has no use for alpha.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(&pixels[std::size_t(height - 1 - y) * row], row, &flipped[std::size_t(y) * row]);
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!file.parent_path().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), int(row))) {
    log::error("screenshot: cannot write ", file.string());
    return false;
  }
  log::info("screenshot: ", file.string(), " (", width, "x", height, ")");
  return true;
}

}  // namespace engine
