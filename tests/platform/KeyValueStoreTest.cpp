#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <optional>

#include "StoreProbe.h"
#include "../support/TempDir.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {
using test::probe;
using test::TempDir;

TEST(KeyValueStore, MissingKeysReadZeroAndEmptyAndTypesAreApart) {
  TempDir dir;
  auto store = KeyValueStore::open(dir.path());
  EXPECT_EQ(store->getInt("Cash"), 0);
  EXPECT_EQ(store->getString("Panel"), "");

  // Ints and strings live in separate tables, so one name can hold a value of each type at the
  // same time.
  store->setInt("Cash", 500);
  store->setString("Panel", "carSelection");
  EXPECT_EQ(store->getString("Cash"), "") << "an int key holds no string";
  EXPECT_EQ(store->getInt("Panel"), 0) << "a string key holds no int";

  store->setString("Cash", "text");
  EXPECT_EQ(store->getInt("Cash"), 500) << "a string of the same name leaves the int alone";
  EXPECT_EQ(store->getString("Cash"), "text");
}

TEST(KeyValueStore, ValuesSurviveReopenInAWalFile) {
  TempDir dir;
  const std::pair<const char*, int> ints[] = {
      {"zero", 0}, {"one", 1}, {"minus", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
  // 100000 characters exceed the largest SQLite page (65536 bytes), so that value has to span
  // pages. The last value gives its length 3 because a plain literal would end at the zero byte
  // and store just "a".
  const std::pair<const char*, std::string> strings[] = {{"empty", ""},
                                                         {"Panel", "carSelection"},
                                                         {"long", std::string(100000, 'x')},
                                                         {"nul", std::string("a\0b", 3)}};
  {
    auto store = KeyValueStore::open(dir.path());
    EXPECT_EQ(store->file(), dir / "progress.db");
    store->setInt("overwritten", 1);
    store->setInt("overwritten", 2);
    for (const auto& [key, value] : ints) store->setInt(key, value);
    for (const auto& [key, value] : strings) store->setString(key, value);
  }
  // WAL mode is recorded in the database file, so a separate connection sees it after the store
  // has closed.
  EXPECT_EQ(probe(dir / "progress.db", "PRAGMA journal_mode"), "wal");

  auto store = KeyValueStore::open(dir.path());
  EXPECT_EQ(store->getInt("overwritten"), 2);
  for (const auto& [key, value] : ints) EXPECT_EQ(store->getInt(key), value) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(store->getString(key), value) << key;
}

TEST(KeyValueStore, KeysAndValuesWithSqlMetacharactersArePlainData) {
  TempDir dir;
  // Covers quotes, injected statements, LIKE and GLOB wildcards, every SQL parameter form,
  // non-ASCII text, the empty key and a blank.
  const std::string tricky[] = {"'",
                                "\"",
                                "''; DROP TABLE ints; --",
                                "Robert'); DELETE FROM strings; --",
                                "%",
                                "_",
                                "*",
                                "?1",
                                ":key",
                                "@x",
                                "$x",
                                "\\",
                                "a;b",
                                "Truck 2 (Desert)",
                                "Grüner LKW",
                                "",
                                " "};
  {
    auto store = KeyValueStore::open(dir.path());
    for (int i = 0; i < static_cast<int>(std::size(tricky)); ++i) {
      // Counting from 1 keeps each expected value apart from the 0 that a missing key reads.
      store->setInt(tricky[i], i + 1);
      // Each value joins its own key with the next one, so mixed-up rows show. The modulo wraps at
      // the end: with 17 keys, index 16 pairs " " with "'" from index 0.
      store->setString(tricky[i], tricky[i] + "|" + tricky[(i + 1) % std::size(tricky)]);
    }
  }
  auto store = KeyValueStore::open(dir.path());
  for (int i = 0; i < static_cast<int>(std::size(tricky)); ++i) {
    SCOPED_TRACE("key [" + tricky[i] + "]");
    EXPECT_EQ(store->getInt(tricky[i]), i + 1);
    EXPECT_EQ(store->getString(tricky[i]), tricky[i] + "|" + tricky[(i + 1) % std::size(tricky)]);
  }
  // As a LIKE pattern "%x" would match the stored keys "@x" and "$x" and give a number other than
  // 0.
  EXPECT_EQ(store->getInt("%x"), 0) << "keys match exactly, not as patterns";
  // As many rows as keys means that no two keys were merged and that no DROP or DELETE inside a
  // key ran.
  EXPECT_EQ(probe(dir / "progress.db", "SELECT count(*) FROM ints"),
            std::to_string(std::size(tricky)));
  EXPECT_EQ(probe(dir / "progress.db", "SELECT count(*) FROM strings"),
            std::to_string(std::size(tricky)));
}

TEST(KeyValueStore, FailedWriteIsLoggedAndKeepsThePreviousValue) {
  TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path());
    store->setString("Panel", "carSelection");
    store->setInt("Cash", 100);
    store->limitPagesForTest(1);  // no page more than the file has now: a full disk

    testing::internal::CaptureStderr();
    // One MiB needs new pages, which the limit denies, while the int written below replaces a
    // value on a page the file already has.
    store->setString("Panel", std::string(1 << 20, 'x'));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("error: cannot save \"Panel\""), std::string::npos) << log;
    EXPECT_EQ(store->getString("Panel"), "carSelection");

    store->setInt("Cash", 200);  // the store goes on with writes that fit
    EXPECT_EQ(store->getInt("Cash"), 200);
  }
  EXPECT_EQ(probe(dir / "progress.db", "PRAGMA integrity_check"), "ok");
  auto store = KeyValueStore::open(dir.path());
  EXPECT_EQ(store->getString("Panel"), "carSelection");
  EXPECT_EQ(store->getInt("Cash"), 200);
}

TEST(KeyValueStore, NoPlaceForAFileFallsBackToMemory) {
  TempDir dir;
  test::writeFile(dir / "file", "a file where the save directory should go");
  testing::internal::CaptureStderr();
  // A regular file stands where the parent folder would be, so creating the folder fails even for
  // root.
  auto store = KeyValueStore::open(dir / "file" / "supplyrun");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("error:"), std::string::npos);
  EXPECT_NE(log.find("in memory"), std::string::npos) << log;
  // An empty path is how a store in memory shows that it has no file.
  EXPECT_TRUE(store->file().empty());
  store->setInt("Cash", 3);
  store->setString("Panel", "carSelection");
  EXPECT_EQ(store->getInt("Cash"), 3);
  EXPECT_EQ(store->getString("Panel"), "carSelection");
}

// Sets or clears an environment variable for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because the text getenv() points to may change with the next setenv(). old_ stays
    // empty when the variable was unset, so the destructor can tell unset from set to "".
    if (const char* old = getenv(name)) old_ = old;
    // Null unsets the variable while "" sets it to an empty text; the table below tests both.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KeyValueStore, DefaultDirectoryFollowsTheXdgRules) {
  const struct {
    // Just an absolute path is followed. Unset, empty and relative values each fall back to
    // .local/share under HOME.
    const char* dataHome;
    const char* expected;
  } cases[] = {
      {"/data", "/data/supplyrun/"},
      {nullptr, "/home/player/.local/share/supplyrun/"},
      {"", "/home/player/.local/share/supplyrun/"},
      {"relative/data", "/home/player/.local/share/supplyrun/"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const auto& c : cases) {
    ScopedEnv data("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(KeyValueStore::defaultDirectory(), std::filesystem::path(c.expected))
        << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)");
  }
}

}  // namespace
}  // namespace engine
