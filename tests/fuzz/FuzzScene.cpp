// One input as a scene file and as a template, read as a scene load reads them.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "../support/ScratchFolder.h"
#include "engine/scene/SceneFile.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::test::ScratchFolder root = [] {
    engine::test::ScratchFolder dir;
    fs::create_directories(dir.path() / "scenes");
    fs::create_directory_symlink(fs::path(SR_CONTENT_DIR) / "templates", dir.path() / "templates");
    return dir;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(root.path() / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc) << text;
  try {
    engine::SceneFile::read(root.path(), "scenes/fuzz.json");
  } catch (const engine::SceneError&) {
  }
  try {
    engine::TemplateReader(root.path()).read("scenes/fuzz.json");
  } catch (const engine::SceneError&) {
  }
  return 0;
}
