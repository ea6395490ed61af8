#include "engine/platform/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/core/Events.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Why an address is refused, or nullptr when it is a web address with a host.
const char* refusal(const std::string& url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return "only http:// and https:// addresses are opened";
  if (url.size() == rest || url[rest] == '/') return "the address names no host";
  // Other characters travel percent-encoded in a web address.
  for (unsigned char c : url)
    if (c <= ' ' || c >= 0x7f) return "the address holds a space, control or non-ASCII character";
  return nullptr;
}

// The address as it can go to a terminal: unprintable bytes as \xNN.
std::string printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= ' ' && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    }
  }
  return out;
}

// Starts xdg-open from a short-lived child that exits at once: xdg-open (and the browser)
// then belongs to init, so the game neither waits for it nor leaves a zombie behind.
bool launch(const std::string& url) {
  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&files);
  // Standard output may be the automation driver's reply channel.
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};

  const pid_t child = fork();
  if (child == 0) {
    pid_t opener;
    _exit(posix_spawnp(&opener, program, &files, &attributes, argv, environ) == 0 ? 0 : 127);
  }
  const int forkError = errno;
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  if (child < 0) {
    log::error("cannot open ", url, ": fork failed: ", std::strerror(forkError));
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      log::error("cannot open ", url, ": lost the launching process: ", std::strerror(errno));
      return false;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    log::error("cannot open ", url, ": xdg-open could not be started");
    return false;
  }
  return true;
}

}  // namespace

bool Application::openUrl(const std::string& url) {
  if (const char* why = refusal(url)) {
    log::warn("refused to open \"", printable(url), "\": ", why);
    return false;
  }
  events::record("url", {{"url", url}});
  return headless() || launch(url);
}

void Application::quit() {
  events::record("quit");
  state().quitRequested = true;
}

}  // namespace engine
