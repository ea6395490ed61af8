#pragma once
// Looks into a store file with SQLite directly, past the store's own interface.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::test {

// The first column of the first row that `sql` answers, or "error: ..." when it fails.
inline std::string probe(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::string answer;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    answer = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      answer = std::string("error: ") + sqlite3_errmsg(db);
    } else {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      else if (rc != SQLITE_DONE)
        answer = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return answer;
}

}  // namespace engine::test
