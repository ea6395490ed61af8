// The game stands on the engine: nothing under game/ reaches past it to SDL or Bullet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace test {
namespace {

TEST(Layers, GameCodeIncludesNoSdlOrBulletHeader) {
  const std::regex foreign(R"(^\s*#\s*include\s*[<"](SDL[^>"]*|bt[A-Z][^>"]*|Bullet[^>"]*|LinearMath/[^>"]*)[>"])");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(SR_SOURCE_DIR) / "game")) {
    if (!entry.is_regular_file() || (entry.path().extension() != ".h" && entry.path().extension() != ".cpp")) continue;
    ++files;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      EXPECT_FALSE(std::regex_search(line, foreign)) << entry.path().string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 50) << "the game's sources were not found under " << SR_SOURCE_DIR;
}

}  // namespace
}  // namespace test
