// A store file that cannot be used never stops the game: it is kept aside under a
// timestamped name, the error is logged, and the game starts with a fresh, working store.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>

#include "StoreProbe.h"
#include "../support/TempDir.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The same seed gives the same bytes on every run, because the standard fixes the output of
// mt19937, so a failing case can be repeated. Each call yields 32 bits and the cast keeps the low
// 8.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A closed store with some progress in it, large enough to span many pages.
void writeGoodStore(const fs::path& dir) {
  auto store = KeyValueStore::open(dir);
  store->setInt("Cash", 1234);
  store->setString("Panel", "carSelection");
  // The values alone come to 400 × 100 = 40,000 bytes, about ten blocks of 4096. The cases below
  // need that size: one halves the file and another replaces the third block.
  for (int i = 0; i < 400; ++i)
    store->setString("filler" + std::to_string(i), std::string(100, 'f'));
}

// Each entry of the directory: file contents, or "<directory>".
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // A map sorts by name, so the result does not depend on the order in which the directory is
  // listed. A directory gets a marker in place of contents, so comparing two snapshots shows that
  // it is still a directory but not what it holds.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir))
    entries[entry.path().filename().string()] =
        entry.is_directory() ? std::string("<directory>") : readFile(entry.path());
  return entries;
}

enum class Outcome {
  SetAside,  // fresh store; every old file kept under the timestamped name; error logged
  DataKept,  // the old progress reads back; nothing moved; nothing logged
};

struct BadStore {
  const char* name;
  // Runs on an empty directory before the store is opened, and leaves there exactly the files that
  // the store will find.
  std::function<void(const fs::path& dir)> make;
  Outcome outcome;
};

const BadStore badStores[] = {
    {"an empty file", [](const fs::path& d) { writeFile(d / "progress.db", ""); },
     Outcome::SetAside},
    {"random bytes", [](const fs::path& d) { writeFile(d / "progress.db", randomBytes(8192, 1)); },
     Outcome::SetAside},
    {"a text file", [](const fs::path& d) { writeFile(d / "progress.db", "Cash=1000\nLevel=3\n"); },
     Outcome::SetAside},
    {"a directory in its place", [](const fs::path& d) { fs::create_directory(d / "progress.db"); },
     Outcome::SetAside},
    {"a database cut in half",
     [](const fs::path& d) {
       writeGoodStore(d);
       fs::resize_file(d / "progress.db", fs::file_size(d / "progress.db") / 2);
     },
     Outcome::SetAside},
    {"only a database header",
     [](const fs::path& d) {
       writeGoodStore(d);
       // An SQLite header is 100 bytes long, so the file still announces itself as a database but
       // holds no complete page.
       fs::resize_file(d / "progress.db", 100);
     },
     Outcome::SetAside},
    {"a database with a page overwritten",
     [](const fs::path& d) {
       writeGoodStore(d);
       std::string bytes = readFile(d / "progress.db");
       // Overwrites bytes 8192 to 12287 and leaves the header and the blocks before them intact,
       // so the damage lies deeper than a check of the header can see. The file must be longer
       // than 8192 bytes, or replace throws.
       bytes.replace(4096 * 2, 4096, randomBytes(4096, 2));
       writeFile(d / "progress.db", bytes);
     },
     Outcome::SetAside},
    {"a garbage -wal without its database",
     [](const fs::path& d) { writeFile(d / "progress.db-wal", randomBytes(5000, 3)); },
     Outcome::SetAside},
    {"a garbage -wal and -shm beside an empty file",
     [](const fs::path& d) {
       writeFile(d / "progress.db", "");
       writeFile(d / "progress.db-wal", randomBytes(5000, 4));
       writeFile(d / "progress.db-shm", randomBytes(32768, 5));
     },
     Outcome::SetAside},
    // A torn log is what every crash leaves: SQLite ignores frames that fail their checksums.
    {"a garbage -wal beside a good database",
     [](const fs::path& d) {
       writeGoodStore(d);
       writeFile(d / "progress.db-wal", randomBytes(5000, 6));
     },
     Outcome::DataKept},
    {"a garbage -shm beside a good database",
     [](const fs::path& d) {
       writeGoodStore(d);
       // SQLite uses the -shm file as an index into the log and can build it again, so garbage in
       // it costs no data.
       writeFile(d / "progress.db-shm", randomBytes(32768, 7));
     },
     Outcome::DataKept},
    {"a directory in place of the -wal",
     [](const fs::path& d) {
       writeGoodStore(d);
       // The database itself is good here, but both entries are expected under the kept name: the
       // set moves as a whole.
       fs::create_directory(d / "progress.db-wal");
     },
     Outcome::SetAside},
};

// The name the store kept the old files under: progress.db.broken-<time>, without -wal or -shm.
std::string keptName(const std::map<std::string, std::string>& entries) {
  for (const auto& [name, content] : entries) {
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    if (name.rfind("progress.db.broken-", 0) != 0) continue;
    const bool log = name.ends_with("-wal") || name.ends_with("-shm");
    // Both endings are four characters long. Cutting them matters when a log was the only old
    // file: progress.db.broken-T-wal still gives progress.db.broken-T.
    return log ? name.substr(0, name.size() - 4) : name;
  }
  // An empty result means that nothing was set aside, which is what the DataKept cases check for.
  return "";
}

TEST(StoreRecovery, EveryBadFileGivesAFreshStoreAndIsKept) {
  for (const BadStore& bad : badStores) {
    SCOPED_TRACE(bad.name);
    TempDir dir;
    bad.make(dir.path());
    // Must be taken before open, which may move these files.
    const auto before = snapshot(dir.path());

    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(dir.path());
    const std::string log = testing::internal::GetCapturedStderr();
    // Whatever became of the old files, the store must end up at the usual path. A failed ASSERT
    // ends the whole test, so the cases after it do not run; the trace names the case that failed.
    ASSERT_EQ(store->file(), dir / "progress.db") << log;

    if (bad.outcome == Outcome::DataKept) {
      EXPECT_EQ(log, "");
      EXPECT_EQ(store->getInt("Cash"), 1234);
      EXPECT_EQ(store->getString("Panel"), "carSelection");
      EXPECT_EQ(keptName(snapshot(dir.path())), "");
    } else {
      EXPECT_NE(log.find("error: the progress file"), std::string::npos) << log;
      EXPECT_EQ(store->getInt("Cash"), 0) << "fresh progress";
      const auto after = snapshot(dir.path());
      const std::string kept = keptName(after);
      ASSERT_NE(kept, "");
      EXPECT_NE(log.find(kept), std::string::npos) << "the log names the kept copy: " << log;
      for (const auto& [name, content] : before) {
        // Keeps the ending of each old name: progress.db-wal has "-wal" after its first 11
        // characters and is looked up as kept + "-wal", while progress.db adds nothing. Every name
        // in the snapshot must therefore begin with progress.db.
        const std::string keptAs = kept + name.substr(std::string("progress.db").size());
        ASSERT_TRUE(after.count(keptAs)) << name << " is kept as " << keptAs;
        EXPECT_EQ(after.at(keptAs), content) << keptAs << " holds what " << name << " held";
      }
    }

    // Both outcomes go on from here: a store that kept its data must take new values just as a
    // fresh one does, so "Panel" may be replacing "carSelection".
    store->setInt("Level", 4);
    store->setString("Panel", "fresh");
    EXPECT_EQ(store->getInt("Level"), 4);
    // Closes the store so that the probe and the second open read what reached the disk, not what
    // this object still holds.
    store.reset();
    EXPECT_EQ(test::probe(dir / "progress.db", "PRAGMA integrity_check"), "ok");
    // A second open must log nothing, or each start of the game would set another file aside.
    testing::internal::CaptureStderr();
    auto reopened = KeyValueStore::open(dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the new file opens cleanly";
    EXPECT_EQ(reopened->getInt("Level"), 4);
    EXPECT_EQ(reopened->getString("Panel"), "fresh");
  }
}

}  // namespace
}  // namespace engine
