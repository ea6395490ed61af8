#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Part of Debian's libstb, though its header declares it only inside the implementation.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int strideBytes, int x, int y, int n,
                                                int* outLength);

namespace engine {
namespace {

// Writes all of `bytes` or, when any write or the close fails (a full disk), removes what it
// left, so that no truncated picture stays behind. Answers the reason, or "" when written.
std::string writeWhole(const std::filesystem::path& file, const unsigned char* bytes, std::size_t size) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return std::strerror(errno);
  const bool written = std::fwrite(bytes, 1, size, out) == size && std::fflush(out) == 0;
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && closed) return "";
  const std::string reason = std::strerror(written ? errno : writeErrno);
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  return reason;
}

}  // namespace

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
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(flipped.data(), int(row), width, height, 4, &size);
  if (!png) {
    log::error("screenshot: cannot encode ", file.string());
    return false;
  }
  const std::string error = writeWhole(file, png, std::size_t(size));
  std::free(png);  // stb's default allocator
  if (!error.empty()) {
    log::error("screenshot: cannot write ", file.string(), ": ", error);
    return false;
  }
  log::info("screenshot: ", file.string(), " (", width, "x", height, ")");
  return true;
}

}  // namespace engine
