#pragma once
// Writes what the default framebuffer holds now (before the swap) as a PNG, top row first.
#include <filesystem>

namespace engine {

bool writeScreenshot(const std::filesystem::path& file, int width, int height);  // false: logged

}  // namespace engine
