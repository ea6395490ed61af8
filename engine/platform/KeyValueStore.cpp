#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int busyTimeoutMs = 1000;  // another copy of the game writing at the same moment

constexpr const char* schema =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT;"
    "CREATE TABLE IF NOT EXISTS strings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT;"
    "COMMIT;";

// What our schema leaves in sqlite_schema: anything else (a trigger, a view, another table)
// means the file is not ours, and its triggers must never run.
const std::set<std::tuple<std::string, std::string, std::string>> ownSchema = {
    {"table", "ints", "CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT"},
    {"table", "strings", "CREATE TABLE strings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT"},
    {"index", "sqlite_autoindex_ints_1", ""},
    {"index", "sqlite_autoindex_strings_1", ""},
};

// Holds flock on the data directory itself, so that the lock needs no file of its own and
// works in a read-only directory too. A second copy waits here until the first has opened.
class DirectoryLock {
 public:
  explicit DirectoryLock(const fs::path& directory)
      : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

// The store file and the two files SQLite keeps beside it in WAL mode.
std::array<fs::path, 3> withCompanions(const fs::path& file) {
  return {file, fs::path(file.string() + "-wal"), fs::path(file.string() + "-shm")};
}

bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool emptyFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;
}

bool presentButNoFile(const fs::path& path) {
  std::error_code ec;
  return present(path) && !fs::is_regular_file(path, ec);
}

// SQLite takes a file shorter than its header for a new, empty database and would write over
// it. Answers false when the file is readable and plainly no database; true when it may be
// one (or cannot be read now, which is SQLite's to report).
bool mayBeADatabase(const fs::path& path) {
  constexpr std::string_view header("SQLite format 3\0", 16);
  constexpr std::size_t smallestPage = 512;
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  char start[16] = {};
  in.read(start, sizeof start);
  std::error_code ec;
  return std::string_view(start, static_cast<std::size_t>(in.gcount())) == header &&
         fs::file_size(path, ec) >= smallestPage;
}

// A file: URI for SQLite, with the characters a URI gives meaning to escaped.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file with its -wal and -shm to one free timestamped name, so that the kept copy
// still opens with its log. Returns the new names, or empty with `error` set.
std::string setAside(const fs::path& file, std::string& error) {
  fs::path kept;
  for (int n = 1;; ++n) {
    kept = file.string() + ".broken-" + timestamp() + (n > 1 ? "-" + std::to_string(n) : "");
    const auto names = withCompanions(kept);
    if (!present(names[0]) && !present(names[1]) && !present(names[2])) break;
  }
  const auto from = withCompanions(file), to = withCompanions(kept);
  std::string moved;
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (!present(from[i])) continue;
    std::error_code ec;
    fs::rename(from[i], to[i], ec);
    if (ec) {
      error = "cannot rename " + from[i].string() + ": " + ec.message();
      return "";
    }
    moved += (moved.empty() ? "" : ", ") + to[i].string();
  }
  if (moved.empty()) error = "there is no file to move aside";
  return moved;
}

// Runs a statement that answers one text value (a pragma).
bool queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Binds the key to a prepared statement for one use, and leaves the statement ready for the next.
class Use {
 public:
  Use(sqlite3_stmt* statement, const std::string& key) : statement_(statement) {
    assert(statement && "the store is always connected");
    assert(key.size() <= INT_MAX && "keys are short names");
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

fs::path KeyValueStore::defaultDirectory() {
  // The XDG base directory rules say a relative XDG_DATA_HOME is ignored.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return fs::path(data) / "supplyrun" / "";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user && user->pw_dir ? user->pw_dir : ".";
  }
  return fs::path(home) / ".local" / "share" / "supplyrun" / "";
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& directory) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec && !fs::is_directory(directory)) {
    log::error("cannot create the save directory ", directory.string(), ": ", ec.message(),
               "; progress lives in memory and will not be saved");
    return inMemory();
  }
  const DirectoryLock lock(directory);
  const fs::path file = directory / fileName;
  const auto companions = withCompanions(file);
  std::string why;

  std::unique_ptr<KeyValueStore> store(new KeyValueStore);
  Outcome outcome = Outcome::BadFile;
  // SQLite would take an empty or tiny file for a new database, and a log without its
  // database might be replayed into a new one: both mean the saved progress was lost, so keep
  // and report them.
  if (emptyFile(file))
    why = "the file is empty";
  else if (presentButNoFile(file) || presentButNoFile(companions[1]) ||
           presentButNoFile(companions[2]))
    why = "something other than a file stands in its place";
  else if (!present(file) && (present(companions[1]) || present(companions[2])))
    why = "a -wal or -shm without its database";
  else if (present(file) && !mayBeADatabase(file))
    why = "it is not a database";
  else
    outcome = store->connect(file.string(), why);
  if (outcome == Outcome::BadFile) {
    store->disconnect();
    std::string moveError;
    const std::string kept = setAside(file, moveError);
    if (kept.empty()) {
      log::error("cannot use the progress file ", file.string(), " (", why, "; ", moveError,
                 "); progress lives in memory and will not be saved");
      return inMemory();
    }
    log::error("the progress file ", file.string(), " cannot be used (", why, "); kept as ", kept,
               "; started fresh progress");
    outcome = store->connect(file.string(), why);
  }
  if (outcome == Outcome::Unavailable && present(file)) {
    // Nothing says the file is bad: show its progress, save nothing, try again next start.
    store->disconnect();
    std::string readWhy;
    if (store->connectReadOnly(file.string(), readWhy) == Outcome::Ok) {
      log::error("cannot write the progress file ", file.string(), " (", why,
                 "); its progress is shown, but nothing is saved until the game starts again");
      store->file_ = file;
      store->readOnly_ = true;
      store->writeError_ = "the progress file cannot be written: " + why;
      return store;
    }
    why += "; reading it: " + readWhy;
  }
  if (outcome != Outcome::Ok) {
    log::error("cannot open the progress file ", file.string(), " (", why,
               "); it is left as it is; progress lives in memory and will not be saved");
    return inMemory();
  }
  store->file_ = file;
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore);
  std::string why;
  if (store->connect(":memory:", why) != Outcome::Ok) {
    // Without even memory for a store the game has nowhere to keep its state.
    log::error("cannot create a key/value store in memory: ", why);
    std::abort();
  }
  return store;
}

KeyValueStore::~KeyValueStore() { disconnect(); }

KeyValueStore::Outcome KeyValueStore::connect(const std::string& path, std::string& why) {
  assert(!db_ && "connect once");
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return failure(why, "opening");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  if (path != ":memory:") {
    if (sqlite3_db_readonly(db_, "main") == 1) {
      why = "the file is read-only";
      return Outcome::Unavailable;
    }
    if (const Outcome content = checkContent(why); content != Outcome::Ok) return content;
    std::string mode;
    if (!queryText(db_, "PRAGMA journal_mode=WAL", mode)) return failure(why, "switching to WAL");
    // Without WAL (a file system without shared memory) the rollback journal is still durable.
    if (mode != "wal")
      log::warn("the progress file ", path, " keeps a ", mode, " journal, not WAL");
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
      return failure(why, "setting synchronous writes");
  }
  // A failure inside the BEGIN is rolled back when the caller closes the connection.
  if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
    return failure(why, "creating the tables");
  return prepare(why);
}

KeyValueStore::Outcome KeyValueStore::connectReadOnly(const std::string& path, std::string& why) {
  // Reading a WAL file needs its shared memory; where that cannot be had (a full disk, a
  // read-only directory) the file is read as it stands, without its log.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    disconnect();
    if (sqlite3_open_v2(fileUri(path, query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
      failure(why, "opening read-only");
      continue;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    if (checkContent(why) == Outcome::Ok && prepare(why) == Outcome::Ok) return Outcome::Ok;
  }
  return Outcome::Unavailable;
}

KeyValueStore::Outcome KeyValueStore::checkContent(std::string& why) {
  // Nothing in a file that is not ours may run: no trigger, no view.
  sqlite3_exec(db_, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &statement,
                         nullptr) != SQLITE_OK)
    return failure(why, "reading the schema");
  int rc;
  std::string foreign;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto column = [&](int i) {
      const auto* text = sqlite3_column_text(statement, i);
      return std::string(text ? reinterpret_cast<const char*>(text) : "");
    };
    if (!ownSchema.count({column(0), column(1), column(2)}) && foreign.empty())
      foreign = column(0) + " \"" + column(1) + "\"";
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return failure(why, "reading the schema");
  if (!foreign.empty()) {
    why = "it holds a " + foreign + " the game did not make";
    return Outcome::BadFile;
  }
  std::string check;
  if (!queryText(db_, "PRAGMA integrity_check", check)) return failure(why, "checking");
  if (check != "ok") {
    why = "integrity check: " + check;
    return Outcome::BadFile;
  }
  return Outcome::Ok;
}

KeyValueStore::Outcome KeyValueStore::prepare(std::string& why) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&getInt_, "SELECT value FROM ints WHERE key = ?1"},
      {&setInt_,
       "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
       "excluded.value"},
      {&getString_, "SELECT value FROM strings WHERE key = ?1"},
      {&setString_,
       "INSERT INTO strings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
       "excluded.value"},
  };
  for (const auto& [statement, sql] : statements)
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK)
      return failure(why, "preparing");
  return Outcome::Ok;
}

KeyValueStore::Outcome KeyValueStore::failure(std::string& why, const char* doing) {
  if (!db_) {
    why = std::string(doing) + ": out of memory";
    return Outcome::Unavailable;
  }
  why = std::string(doing) + ": " + sqlite3_errmsg(db_);
  // Only SQLite's own word that the file is damaged or no database sets it aside; an I/O,
  // permission, lock or full-disk error says nothing against the file itself.
  switch (sqlite3_extended_errcode(db_) & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Outcome::BadFile;
    default:
      return Outcome::Unavailable;
  }
}

void KeyValueStore::disconnect() {
  for (sqlite3_stmt** statement : {&getInt_, &setInt_, &getString_, &setString_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

int KeyValueStore::getInt(const std::string& key) {
  Use use(getInt_, key);
  const int rc = sqlite3_step(getInt_);
  if (rc == SQLITE_ROW) return sqlite3_column_int(getInt_, 0);
  if (rc != SQLITE_DONE)
    log::error("cannot read \"", key, "\" from the progress file: ", sqlite3_errmsg(db_));
  return 0;
}

std::string KeyValueStore::getString(const std::string& key) {
  Use use(getString_, key);
  const int rc = sqlite3_step(getString_);
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(getString_, 0));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(getString_, 0)))
                : "";
  }
  if (rc != SQLITE_DONE)
    log::error("cannot read \"", key, "\" from the progress file: ", sqlite3_errmsg(db_));
  return "";
}

bool KeyValueStore::setInt(const std::string& key, int value) {
  if (readOnly_) return refuse(key, writeError_);
  Use use(setInt_, key);
  sqlite3_bind_int(setInt_, 2, value);
  return write(setInt_, key);
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
  assert(value.size() <= INT_MAX && "values are short texts");
  if (readOnly_) return refuse(key, writeError_);
  Use use(setString_, key);
  sqlite3_bind_text(setString_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  return write(setString_, key);
}

bool KeyValueStore::write(sqlite3_stmt* statement, const std::string& key) {
  // One statement outside BEGIN is one transaction: synced before step returns, and rolled
  // back by SQLite itself when it fails.
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  return refuse(key, sqlite3_errmsg(db_));
}

bool KeyValueStore::refuse(const std::string& key, const std::string& reason) {
  if (loggedReasons_.insert(reason).second)
    log::error("cannot save \"", key, "\" to the progress file: ", reason,
               "; it keeps its previous value");
  writeError_ = reason;
  return false;
}

void KeyValueStore::limitPagesForTest(int pages) {
  // A pragma takes no bound parameters; the text is built from an int alone.
  const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace engine
