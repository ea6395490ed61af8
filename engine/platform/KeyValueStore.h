#pragma once
// The persistent key/value store that holds all progress and settings. It writes through on
// every set: when a set returns, the value is on disk and a crash cannot tear it.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* fileName = "progress.db";

  // $XDG_DATA_HOME/supplyrun/, else ~/.local/share/supplyrun/.
  static std::filesystem::path defaultDirectory();

  // Opens progress.db in `directory`, creating both. Never fails: a file that cannot be used
  // is kept under a timestamped name and a fresh one started; when no file can be made at
  // all, the store lives in memory. Each of these is logged as an error.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& directory);
  static std::unique_ptr<KeyValueStore> inMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Ints and strings are kept apart: a key may hold one of each.
  int getInt(const std::string& key);  // 0 when missing
  void setInt(const std::string& key, int value);
  std::string getString(const std::string& key);  // "" when missing
  void setString(const std::string& key, const std::string& value);

  // The file written through to; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

  // Caps the file at `pages` pages, so that a write that would grow it fails as on a full disk.
  void limitPagesForTest(int pages);

 private:
  enum class Outcome { Ok, BadFile, Unavailable };

  KeyValueStore() = default;
  Outcome connect(const std::string& path, std::string& why);
  void disconnect();
  Outcome failure(std::string& why, const char* doing);
  void write(sqlite3_stmt* statement, const std::string& key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* getInt_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* getString_ = nullptr;
  sqlite3_stmt* setString_ = nullptr;
  std::filesystem::path file_;
};

}  // namespace engine
