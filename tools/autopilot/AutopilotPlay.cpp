#include "tools/autopilot/AutopilotPlay.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundations/SaveState.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/vehicle/DriveInput.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/PlayRecorder.h"
#include "tools/autopilot/PlayReplayer.h"

namespace tools {
namespace {

constexpr float kStep = engine::Time::fixedDeltaTime;  // one physics step a frame
// The autopilot counts 25 steps as half a second, so a step is 0.02 s and this allows 4000 s of
// game time.
constexpr int kMostFrames = 200'000;                    // a guard far past any play's own limit

using Clock = std::chrono::steady_clock;

// A store of its own for each play unless one was named, so the player's progress stays as it is.
struct PlayStore {
  explicit PlayStore(const app::LaunchOptions& base) {
    if (!base.dataDir.empty()) return;
    std::string tmpl = (std::filesystem::temp_directory_path() / "supplyrun-autopilot-XXXXXX").string();
    if (const char* made = mkdtemp(tmpl.data())) dir = made;
  }
  ~PlayStore() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

// Works on a copy, so the base options can serve the next play with another seed and store.
app::LaunchOptions playOptions(const app::LaunchOptions& base, const PlayStore& store, std::uint64_t seed) {
  app::LaunchOptions o = base;
  o.headless = true;
  o.seed = seed;
  if (!store.dir.empty()) o.dataDir = store.dir;
  return o;
}

// What the level scene says of the choice: a level or truck it does not have ends the play.
std::optional<std::string> choiceProblem(int level, int truck) {
  const game::GameManager* gm = engine::context().runtime().findObjectOfType<game::GameManager>();
  const game::LevelManager* lm = gm ? gm->levelManager.get() : nullptr;
  if (!lm) return "the level scene has no level set-up";
  if (level < 1 || std::size_t(level) > lm->level.size())
    return "no level " + std::to_string(level) + ": the game has levels 1 to " + std::to_string(lm->level.size());
  if (!engine::context().runtime().findWithTag("PlayerCar"))
    return "no truck " + std::to_string(truck) + " in level " + std::to_string(level);
  return std::nullopt;
}

PlayReport refused(int level, int truck, std::uint64_t seed, std::string why) {
  PlayReport r;
  r.level = level, r.truck = truck, r.seed = seed;
  r.done = true;
  r.reason = EndReason::NoPlay;
  r.message = std::move(why);
  return r;
}

}  // namespace

PlayReport playWithAutopilot(app::GameHost& host, const PlayRequest& request, const Pace& pace) {
  const auto started = Clock::now();
  engine::Runtime& rt = host.runtime();
  engine::context().get<game::PlayerInput>().clear();
  game::save::setLevel(request.level);
  game::save::setCurrentSelectedCar(request.truck);
  std::unique_ptr<PlayRecorder> recorder;
  if (!request.record.empty()) {
    recorder = std::make_unique<PlayRecorder>(request.seed, request.level, request.truck);
    rt.addSystem(*recorder);  // before the autopilot: it writes down what each step read
  }
  AutopilotRules rules;
  try {
    rules = AutopilotRules::load();
  } catch (const std::exception& e) {
    return refused(request.level, request.truck, request.seed, e.what());
  }
  rules.pace = pace;
  Autopilot pilot(rules);
  rt.addSystem(pilot);
  const auto load = host.loadScene(kLevelScene);
  if (load->failed()) return refused(request.level, request.truck, request.seed, "the level scene: " + load->error());
  for (int i = 0; i < 600 && !load->isDone(); ++i) host.frame(kStep);
  host.frame(kStep);  // the level's own first frame: set-up
  if (auto problem = choiceProblem(request.level, request.truck))
    return refused(request.level, request.truck, request.seed, *problem);
  for (int i = 0; i < kMostFrames && !pilot.finished(); ++i) host.frame(kStep);
  PlayReport report = pilot.report();
  if (!report.done) report = refused(request.level, request.truck, request.seed, "the play did not end");
  report.level = request.level, report.truck = request.truck, report.seed = request.seed;
  engine::context().get<game::PlayerInput>().clear();
  report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (recorder) {
    recorder->end(report);
    try {
      recorder->record().save(request.record);
    } catch (const RecordError& e) {
      report.message = e.what();
      report.reason = EndReason::NoPlay;
    }
  }
  return report;
}

PlayReport playHeadless(const app::LaunchOptions& base, const PlayRequest& request, const Pace& pace) {
  // Declared before the host so that it is destroyed after it: the directory goes once the game
  // has let go of it.
  PlayStore store(base);
  app::GameHost host(playOptions(base, store, request.seed));
  host.setWaitForLoads(true);
  return playWithAutopilot(host, request, pace);
}

ReplayResult replayHeadless(const app::LaunchOptions& base, const PlayRecord& record) {
  const auto started = Clock::now();
  PlayStore store(base);
  app::GameHost host(playOptions(base, store, record.seed));
  host.setWaitForLoads(true);
  engine::context().get<game::PlayerInput>().clear();
  if (record.level > 0) {
    game::save::setLevel(record.level);
    game::save::setCurrentSelectedCar(record.truck);
  }
  PlayReplayer replayer(record);
  host.runtime().addSystem(replayer);
  ReplayResult result;
  PlayReport& r = result.report;
  r.level = record.level, r.truck = record.truck, r.seed = record.seed;
  const auto load = host.loadScene(record.level > 0 ? kLevelScene : 0);
  if (load->failed()) {
    r = refused(record.level, record.truck, record.seed, "the scene: " + load->error());
    return result;
  }
  const bool pressed = replayer.run(host);
  ScenePerception eyes(AutopilotRules::builtIn());
  r.done = true;
  r.reason = eyes.outcome().value_or(EndReason::PlayLimit);
  eyes.readEnd(r);
  r.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  const bool samePose = std::memcmp(r.position, record.position, sizeof r.position) == 0 &&
                        std::memcmp(r.rotation, record.rotation, sizeof r.rotation) == 0;
  result.same = pressed && samePose && int(r.reason) == record.reason;
  if (!pressed) result.difference = "a recorded button press found no button";
  else if (int(r.reason) != record.reason)
    result.difference = "the play ended " + reasonName(r.reason) + ", recorded as " + reasonName(EndReason(record.reason));
  else if (!samePose) result.difference = "the truck ended in another pose than recorded";
  return result;
}

}  // namespace tools
