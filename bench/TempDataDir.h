#pragma once
// A benchmark's own save folder under /tmp, removed with everything in it when the benchmark ends.
// Declare it before the host, so the host (and its store) is gone first.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = "/tmp/supplyrun-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
