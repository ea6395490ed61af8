#pragma once
// Runs `supplyrun drive` as a child process and talks to it line by line, as a test harness.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

class DriverProcess {
 public:
  explicit DriverProcess(std::vector<std::string> extraArgs = {}) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      std::vector<std::string> args = {SR_BINARY_DIR "/app/supplyrun", "drive"};
      args.insert(args.end(), extraArgs.begin(), extraArgs.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~DriverProcess() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one raw line and reads the one reply line.
  nlohmann::json sendLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
    std::string reply;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) reply.push_back(char(c));
    if (reply.empty()) throw std::runtime_error("the driver closed without a reply to: " + line);
    return nlohmann::json::parse(reply);
  }
  nlohmann::json send(const nlohmann::json& request) { return sendLine(request.dump()); }

  // Closes standard input and waits for the exit status.
  int finish() {
    fclose(in_);
    in_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

// A fresh, empty folder for saved progress, removed with everything in it when the test
// program ends (a fixture that removes it sooner is welcome to).
inline std::string freshDataDir() {
  struct Made {
    std::vector<std::string> dirs;
    ~Made() {
      std::error_code ec;
      for (const std::string& d : dirs) std::filesystem::remove_all(d, ec);
    }
  };
  static Made made;
  std::string tmpl = (std::filesystem::temp_directory_path() / "supplyrun-test-XXXXXX").string();
  const char* dir = mkdtemp(tmpl.data());
  if (!dir) throw std::runtime_error("mkdtemp failed");
  made.dirs.push_back(dir);
  return dir;
}

}  // namespace test
