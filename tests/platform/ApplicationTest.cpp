#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "../support/TempDir.h"
#include "engine/core/Events.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Whether this process has no child left, running or zombie.
bool noChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { events::setRecording(true); }
  Context context_;
};

TEST_F(ApplicationTest, OpensOnlyWebAddresses) {
  const struct {
    std::string url;
    bool accepted;
  } cases[] = {
      {"https://example.com", true},
      {"http://example.com/store?id=com.example.game&hl=en#top", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"hTtP://x", true},
      {"", false},
      {"ftp://x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b", false},
      {"data:text/html,<b>hi</b>", false},
      {"http://", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https:x", false},
      {"http:/x", false},
      {" https://x", false},
      {"-https://x", false},
      {"https://x y", false},
      {"https://x\n", false},
      {"https://x\x1b[2J", false},
      {"https://x\x7f", false},
      {"https://ex\xc3\xa4mple.com", false},
  };
  for (const auto& c : cases) {
    // The brackets make the empty address and a leading blank visible in the trace.
    SCOPED_TRACE("[" + c.url + "]");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application::openUrl(c.url), c.accepted);
    const std::string log = testing::internal::GetCapturedStderr();
    const auto recorded = events::take();
    if (c.accepted) {
      EXPECT_EQ(log, "");
      ASSERT_EQ(recorded.size(), 1u);
      EXPECT_EQ(recorded[0]["kind"], "url");
      EXPECT_EQ(recorded[0]["url"], c.url);
    } else {
      EXPECT_NE(log.find("warning: refused to open"), std::string::npos) << log;
      EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line, whatever the address holds";
      EXPECT_TRUE(recorded.empty());
    }
  }
}

TEST_F(ApplicationTest, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  const fs::path stub = dir / "xdg-open";
  // printf writes one line per argument, so a split address would show as several lines. The
  // rename by mv makes "args" appear complete, which the wait loop below relies on when it polls
  // for the file.
  test::writeFile(stub, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (dir / "args.part").string() +
                            "' && mv '" + (dir / "args.part").string() + "' '" +
                            (dir / "args").string() + "'\n");
  chmod(stub.c_str(), 0755);
  const std::string oldPath = getenv("PATH");
  // The stub's folder goes in front instead of replacing PATH, since the script itself still needs
  // to find mv.
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.com/a;touch$(x)&b='c'|d`id`>e<f*\"g\"\\h";
  Application::setHeadless(false);
  const bool opened = Application::openUrl(url);
  // Restored before the ASSERT, which could otherwise leave the function with PATH still changed.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(noChildLeft()) << "the launcher was reaped and xdg-open is not our child";
  EXPECT_EQ(events::take().size(), 1u);

  // xdg-open runs on its own; give it time to write what it was given.
  for (int i = 0; i < 1000 && !fs::exists(dir / "args"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::readFile(dir / "args"), url + "\n");
}

TEST_F(ApplicationTest, MissingXdgOpenIsLoggedAndTheGameGoesOn) {
  test::TempDir empty;
  const std::string oldPath = getenv("PATH");
  // With an empty folder as the whole PATH, an xdg-open installed on the machine is not found
  // either.
  setenv("PATH", empty.path().c_str(), 1);
  Application::setHeadless(false);
  testing::internal::CaptureStderr();
  const bool opened = Application::openUrl("https://example.com");
  const std::string log = testing::internal::GetCapturedStderr();
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_NE(log.find("error: cannot open https://example.com"), std::string::npos) << log;
  EXPECT_TRUE(noChildLeft());
  EXPECT_EQ(events::take().size(), 1u) << "the address was accepted, so it is recorded";
}

TEST_F(ApplicationTest, QuitIsRecordedAndRequested) {
  Application::quit();
  EXPECT_TRUE(Application::quitRequested());
  const auto recorded = events::take();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0]["kind"], "quit");
}

}  // namespace
}  // namespace engine
