// A store that cannot be written right now (a full disk, read-only file or folder, a second
// copy of the game) keeps the player's progress where it is and shows it; only a file that
// SQLite calls corrupt, or that is not ours, is set aside.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>

#include "StoreProbe.h"
#include "../support/TempDir.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using test::probe;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The default file system as on a full disk: every write fails with SQLITE_FULL and shared
// memory for the WAL index cannot be had, as SQLite reports with SQLITE_IOERR_SHMSIZE.
class FullDisk {
 public:
  // Builds a wrapper around the default VFS: opened files forward to the real ones, except for
  // writes, shared memory and mapped pages. Stores opened while the object lives go through it.
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the default's other functions, such as deleting files and resolving paths.
    vfs_ = *real_;
    vfs_.zName = "supplyrun-full-disk";
    // SQLite allocates this many bytes per open file. The block holds our File first and the real
    // VFS's file right behind it, which is where real() looks.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    // Lets the static open() get back to this object.
    vfs_.pAppData = this;
    vfs_.xOpen = &FullDisk::open;
    methods_ = {};
    // Version 3 tells SQLite that the shared memory and fetch methods exist, so they must all be
    // filled in below.
    methods_.iVersion = 3;
    methods_.xClose = [](sqlite3_file* f) {
      const int rc = real(f)->pMethods->xClose(real(f));
      f->pMethods = nullptr;
      return rc;
    };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    // Reads are forwarded but writes are not, so progress stored earlier can still be seen.
    methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
      return real(f)->pMethods->xTruncate(real(f), s);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      return real(f)->pMethods->xSync(real(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
      return real(f)->pMethods->xFileSize(real(f), s);
    };
    methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) {
      return real(f)->pMethods->xUnlock(real(f), l);
    };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return real(f)->pMethods->xCheckReservedLock(real(f), r);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    methods_.xShmMap = [](sqlite3_file*, int, int, int, void volatile** p) {
      *p = nullptr;
      return SQLITE_IOERR_SHMSIZE;
    };
    methods_.xShmLock = [](sqlite3_file*, int, int, int) { return SQLITE_IOERR_SHMLOCK; };
    methods_.xShmBarrier = [](sqlite3_file*) {};
    methods_.xShmUnmap = [](sqlite3_file*, int) { return SQLITE_OK; };
    // A null page with SQLITE_OK is no error: it makes SQLite read the page through xRead instead.
    methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
      *p = nullptr;
      return SQLITE_OK;
    };
    methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    // The 1 makes this the default VFS, so the store picks it up without being told. SQLite keeps
    // the pointer to vfs_, so the object must stay in place, hence no copying.
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Stores opened through this VFS still use vfs_ and methods_, so they must be closed before this
  // runs.
  ~FullDisk() { sqlite3_vfs_unregister(&vfs_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  struct File {
    sqlite3_file base;
  };
  static sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
  }
  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* self = static_cast<FullDisk*>(vfs->pAppData);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    f->pMethods = nullptr;
    // Gets real_ and not our copy, whose pAppData no longer holds what the real VFS put there.
    const int rc = self->real_->xOpen(self->real_, name, real(f), flags, out);
    if (rc == SQLITE_OK) f->pMethods = &self->methods_;
    return rc;
  }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_;
};

// A closed store with some progress in it.
void writeGoodStore(const fs::path& dir) {
  // The store closes on return, so a fault made afterwards meets a file at rest.
  auto store = KeyValueStore::open(dir);
  store->setInt("Cash", 1234);
  store->setString("Panel", "carSelection");
}

// What a player sees of the store as it opens: the cash, whether it saves, and why not.
std::string openAndLook(const fs::path& dir) {
  auto store = KeyValueStore::open(dir);
  // Writes before it looks, so the answer shows the state after a write was tried. On a full disk
  // it reads "cash 1234, read-only, refuses writes: with a reason".
  const bool saved = store->setInt("Probe", 1);
  return "cash " + std::to_string(store->getInt("Cash")) + (store->readOnly() ? ", read-only" : "") +
         (saved ? ", saves" : ", refuses writes: " + std::string(store->writeError().empty() ? "no reason" : "with a reason"));
}

// Runs `look` as a player who may not write what the owner protected: root writes anything,
// so as root it runs in a child process as the user nobody.
std::string withoutWriteAccess(const std::function<std::string()>& look) {
  // Any other user is already bound by the file modes, so no child is needed.
  if (geteuid() != 0) return look();
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // The order matters: setuid() gives up root, and without root the two calls before it would be
    // refused.
    std::string seen = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0
                           ? look()
                           : "cannot become nobody";
    [[maybe_unused]] const auto written = write(pipeEnds[1], seen.data(), seen.size());
    // _exit() skips exit handlers and static destructors, and does not flush output buffers copied
    // from the parent.
    _exit(0);
  }
  // While the parent holds a write end, read() would never report the end of the data.
  close(pipeEnds[1]);
  std::string seen;
  char buffer[256];
  // Reads to the end before waiting, so the child cannot block on a full pipe while the parent
  // waits for it.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return seen;
}

// A folder for files the user nobody must reach: the run's temporary folder, unless a folder
// above it is closed to others (a checkout in a private folder), then the system's /tmp.
fs::path whereNobodyReaches() {
  const fs::path tmp = fs::absolute(fs::temp_directory_path());
  for (fs::path p = tmp;; p = p.parent_path()) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return "/tmp";
    if (p == p.parent_path()) return tmp;
  }
}

// Two copies of the game start together on fresh folders; each saves its own key.
std::string twoCopiesAtOnce(const fs::path& dir) {
  constexpr int runs = 8;
  int bothKept = 0;
  for (int run = 0; run < runs; ++run) {
    const fs::path folder = dir / ("run" + std::to_string(run));
    // Both temporary stores are created, written and closed within one statement, on two threads
    // that race to set up the same new folder.
    std::thread other([&] { KeyValueStore::open(folder)->setInt("Copy2", 2); });
    KeyValueStore::open(folder)->setInt("Copy1", 1);
    other.join();
    auto store = KeyValueStore::open(folder);
    // Catches a copy that took the other's half-made file for a broken one and moved it away.
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder))
      setAside |= entry.path().filename().string().find(".broken-") != std::string::npos;
    // The condition adds 1 or 0. A run counts when both keys are there and nothing was set aside,
    // so one bad run gives "7 of 8".
    bothKept += store->getInt("Copy1") == 1 && store->getInt("Copy2") == 2 && !setAside;
  }
  writeGoodStore(dir);  // the earlier progress this row ends with
  return "both copies saved in " + std::to_string(bothKept) + " of " + std::to_string(runs);
}

// Gives the name of the database file that was set aside, or "" if there is none. SQLite's -wal
// and -shm companions are skipped, as they are not the file the caller compares.
std::string keptCopy(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("progress.db.broken-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm"))
      return name;
  }
  return "";
}

// A failed ASSERT leaves just this helper; the test is marked as failed but the caller goes on.
void chmodOf(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

// One row of the table: make prepares the folder, look opens the store under the fault and
// describes it, and restore lifts the fault so that the folder can be used normally again.
struct StoreFault {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  std::function<std::string(const fs::path& dir)> look;
  const char* seen;
  bool setAside;  // else the file stays where it is, and the earlier progress reads back later
  std::function<void(const fs::path& dir)> restore;
};

const auto nothing = [](const fs::path&) {};

const StoreFault storeFaults[] = {
    {"a full disk at start", writeGoodStore,
     [](const fs::path& d) {
       // The disk is full for this look alone: make ran before it, and the later reopen runs after
       // it.
       const FullDisk full;
       return openAndLook(d);
     },
     "cash 1234, read-only, refuses writes: with a reason", false, nothing},
    {"a read-only file",
     [](const fs::path& d) {
       writeGoodStore(d);
       // Opens the folder to the user nobody, so that the mode of the file is the one obstacle
       // left.
       chmodOf(d, 0777);
       chmodOf(d / "progress.db", 0444);
     },
     [](const fs::path& d) { return withoutWriteAccess([&] { return openAndLook(d); }); },
     "cash 1234, read-only, refuses writes: with a reason", false,
     [](const fs::path& d) { chmodOf(d, 0700); }},
    {"a read-only folder",
     [](const fs::path& d) {
       writeGoodStore(d);
       // The reverse of the row above: the file may be written, but SQLite cannot create its -wal
       // and -shm files beside it.
       chmodOf(d / "progress.db", 0666);
       chmodOf(d, 0555);
     },
     [](const fs::path& d) { return withoutWriteAccess([&] { return openAndLook(d); }); },
     "cash 1234, read-only, refuses writes: with a reason", false,
     [](const fs::path& d) { chmodOf(d, 0700); }},
    {"an unreadable file",
     [](const fs::path& d) {
       writeGoodStore(d);
       chmodOf(d, 0777);
       // The file cannot even be read, but the folder is writable and would allow a rename. The
       // row shows that the store still leaves the file in place.
       chmodOf(d / "progress.db", 0);
     },
     [](const fs::path& d) { return withoutWriteAccess([&] { return openAndLook(d); }); },
     "cash 0, saves", false,  // in memory until the file can be read again
     [](const fs::path& d) {
       chmodOf(d / "progress.db", 0644);
       chmodOf(d, 0700);
     }},
    {"a 1-byte file", [](const fs::path& d) { writeFile(d / "progress.db", "x"); }, openAndLook,
     "cash 0, saves", true, nothing},
    {"our tables with a trigger of its own",
     [](const fs::path& d) {
       writeGoodStore(d);
       // Had the store accepted this file, the first int inserted by openAndLook() would fire the
       // trigger and delete the strings.
       ASSERT_EQ(probe(d / "progress.db",
                       "CREATE TRIGGER wipe AFTER INSERT ON ints BEGIN DELETE FROM strings; END"),
                 "");
     },
     openAndLook, "cash 0, saves", true, nothing},
    {"a foreign schema",
     [](const fs::path& d) {
       // The empty file must exist first, because probe() opens without the flag that creates one.
       writeFile(d / "progress.db", "");  // SQLite makes a database of an empty file
       ASSERT_EQ(probe(d / "progress.db", "CREATE TABLE people(name TEXT)"), "");
     },
     openAndLook, "cash 0, saves", true, nothing},
    {"two copies at once on a fresh folder", nothing, twoCopiesAtOnce, "both copies saved in 8 of 8",
     false, nothing},
};

TEST(StoreFaults, ProgressIsKeptAndOnlyWhatIsNotOursIsSetAside) {
  for (const StoreFault& fault : storeFaults) {
    SCOPED_TRACE(fault.name);
    TempDir dir(whereNobodyReaches());
    fault.make(dir.path());
    const std::string before = readFile(dir / "progress.db");

    testing::internal::CaptureStderr();
    const std::string seen = fault.look(dir.path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, fault.seen) << log;
    fault.restore(dir.path());

    const std::string kept = keptCopy(dir.path());
    if (fault.setAside) {
      ASSERT_NE(kept, "") << log;
      EXPECT_EQ(readFile(dir / kept), before) << "the kept copy is untouched; no trigger ran";
      continue;
    }
    EXPECT_EQ(kept, "") << "nothing set aside: " << log;
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the next start opens cleanly";
    EXPECT_FALSE(store->readOnly());
    EXPECT_EQ(store->getInt("Cash"), 1234) << "the earlier progress reads back";
    EXPECT_EQ(store->getString("Panel"), "carSelection");
    EXPECT_TRUE(store->setInt("Cash", 1300));
  }
}

TEST(StoreFaults, ARefusedWriteIsLoggedOnceAndNamed) {
  TempDir dir;
  writeGoodStore(dir.path());
  // Declared before the store so that it is destroyed after it; closing the store still calls its
  // methods.
  const FullDisk full;
  testing::internal::CaptureStderr();
  auto store = KeyValueStore::open(dir.path());
  EXPECT_FALSE(store->setInt("Cash", 1));
  EXPECT_FALSE(store->setString("Panel", ""));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(store->writeError().find("cannot be written"), std::string::npos) << store->writeError();
  const auto first = log.find("cannot save");
  ASSERT_NE(first, std::string::npos) << log;
  // The search resumes one character past the first hit, so a message for the second refused write
  // would be found.
  EXPECT_EQ(log.find("cannot save", first + 1), std::string::npos) << "logged once: " << log;
  EXPECT_EQ(store->getInt("Cash"), 1234);
}

}  // namespace
}  // namespace engine
