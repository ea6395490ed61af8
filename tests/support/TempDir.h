#pragma once
// Test files in a temporary folder that removes itself, and reading and writing them whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ScratchFolder.h"

namespace engine::test {

// A ScratchFolder whose failure to appear fails the test.
class TempDir : public ScratchFolder {
 public:
  explicit TempDir(const std::filesystem::path& under = std::filesystem::temp_directory_path()) : ScratchFolder(under) {
    if (path().empty()) ADD_FAILURE() << "cannot make a temporary directory";
  }
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::test
