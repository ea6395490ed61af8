// One input as one line of the automation driver, against a small scene of widgets.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/ScratchFolder.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "tools/driver/Driver.h"

namespace {

// Keeps each request short: a step of a million frames is a valid request, not a finding.
std::string shortened(const std::string& line) {
  nlohmann::json request;
  try {
    request = nlohmann::json::parse(line);
  } catch (const nlohmann::json::exception&) {
    return line;
  }
  if (!request.is_object()) return line;
  for (const char* key : {"frames", "seconds"})
    if (auto it = request.find(key); it != request.end() && it->is_number() && it->get<double>() > 3) *it = 3;
  if (const auto cmd = request.find("cmd"); cmd != request.end() && *cmd == "quit") return "{}";
  return request.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::test::ScratchFolder dataDir;
  static tools::Driver* driver = [] {
    engine::log::setQuietBelow(engine::log::Level::Error);
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir.path();
    options.contentDir = SR_SOURCE_DIR "/tests/driver/content";
    static app::GameHost host(options);
    static tools::Driver d(host);
    d.handle(R"({"cmd": "load", "scene": 0})");
    return &d;
  }();
  driver->handle(shortened(std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
