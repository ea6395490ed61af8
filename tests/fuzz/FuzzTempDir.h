#pragma once
// A folder of the fuzz target's own under the system's temporary folder, removed at exit.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fuzz {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "supplyrun-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
