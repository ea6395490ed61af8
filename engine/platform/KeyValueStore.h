#pragma once
// The persistent key/value store that holds all progress and settings. It writes through on
// every set: when a set returns, the value is on disk and a crash cannot tear it.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* fileName = "progress.db";

  // $XDG_DATA_HOME/supplyrun/, else ~/.local/share/supplyrun/.
  static std::filesystem::path defaultDirectory();

  // Opens progress.db in `directory`, creating both, under an exclusive lock on the directory
  // so that two copies of the game never recover the same file at once. Never fails: a file
  // that SQLite calls corrupt, or that is not ours, is kept under a timestamped name and a
  // fresh one started; a file that cannot be written now (full disk, permissions, a lock) stays
  // where it is and is opened read-only; when no file can be read at all, the store lives in
  // memory. Each of these is logged as an error.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& directory);
  static std::unique_ptr<KeyValueStore> inMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Ints and strings are kept apart: a key may hold one of each.
  // A set answers whether the value was saved; a refused one keeps the previous value, is
  // logged once for each reason, and leaves the reason in writeError().
  int getInt(const std::string& key);  // 0 when missing
  bool setInt(const std::string& key, int value);
  std::string getString(const std::string& key);  // "" when missing
  bool setString(const std::string& key, const std::string& value);
  const std::string& writeError() const { return writeError_; }

  // Progress is shown but nothing is saved until the next start.
  bool readOnly() const { return readOnly_; }

  // The file written through to; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

  // Caps the file at `pages` pages, so that a write that would grow it fails as on a full disk.
  void limitPagesForTest(int pages);

 private:
  // BadFile: SQLite calls it corrupt or not a database, or its schema is not ours.
  // Unavailable: it cannot be used now (I/O, permissions, full disk, lock): keep it.
  enum class Outcome { Ok, BadFile, Unavailable };

  KeyValueStore() = default;
  Outcome connect(const std::string& path, std::string& why);
  Outcome connectReadOnly(const std::string& path, std::string& why);
  Outcome checkContent(std::string& why);
  Outcome prepare(std::string& why);
  void disconnect();
  Outcome failure(std::string& why, const char* doing);
  bool write(sqlite3_stmt* statement, const std::string& key);
  bool refuse(const std::string& key, const std::string& reason);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* getInt_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* getString_ = nullptr;
  sqlite3_stmt* setString_ = nullptr;
  std::filesystem::path file_;
  bool readOnly_ = false;
  std::string writeError_;
  std::set<std::string> loggedReasons_;  // each refused write's reason is logged once
};

}  // namespace engine
