// Every write the store acknowledged survives the process being killed at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "StoreProbe.h"
#include "../support/TempDir.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string intKey(int n) { return "int" + std::to_string(n); }
std::string stringKey(int n) { return "string" + std::to_string(n); }
std::string stringValue(int n) { return "value " + std::to_string(n); }

// The child: writes from `first` on, and reports each number through the pipe once its writes
// have returned. Never returns.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int first, int reportFd) {
  auto store = KeyValueStore::open(dir);
  for (std::int32_t n = first;; ++n) {
    store->setInt(intKey(n), n);
    store->setString(stringKey(n), stringValue(n));
    store->setInt("latest", n);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(2);
  }
}

TEST(StoreCrash, AcknowledgedWritesSurviveSigkill) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  test::TempDir dir;
  int acknowledged = 0;  // numbers 0 .. acknowledged - 1 were reported written

  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeUntilKilled(dir.path(), acknowledged, fds[1]);
    }
    close(fds[1]);

    // Kill after some acknowledged writes, at a random moment inside the next ones.
    const int wanted = std::uniform_int_distribution<int>(1, 30)(random);
    std::int32_t n = -1;
    for (int got = 0; got < wanted && read(fds[0], &n, sizeof n) == sizeof n; ++got) {
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child, SIGKILL);
    while (read(fds[0], &n, sizeof n) == sizeof n) {
    }  // reports written before the kill count too
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer died by itself";
    ASSERT_GE(n, acknowledged) << "the writer acknowledged nothing";
    acknowledged = n + 1;

    EXPECT_EQ(test::probe(dir / "progress.db", "PRAGMA integrity_check"), "ok");
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(dir.path());
    ASSERT_EQ(testing::internal::GetCapturedStderr(), "") << "a crash never breaks the file";
    const int latest = store->getInt("latest");
    EXPECT_TRUE(latest == acknowledged - 1 || latest == acknowledged) << latest;
    for (int k = 0; k < acknowledged; ++k) {
      ASSERT_EQ(store->getInt(intKey(k)), k);
      ASSERT_EQ(store->getString(stringKey(k)), stringValue(k));
    }
  }
}

}  // namespace
}  // namespace engine
