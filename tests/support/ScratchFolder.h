#pragma once
// A fresh folder under the system's temporary folder (the build's test-tmp in a test run) or the
// folder named, removed with everything in it when it goes; empty path() when none could be made.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace engine::test {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
    std::string pattern = (under / "supplyrun-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
