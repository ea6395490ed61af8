#include <SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <chrono>
#include <cstdlib>
#include <epoxy/gl.h>
#include <imgui.h>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Benchmark.h"
#include "app/Modes.h"
#include "app/WindowManners.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/world/Scatter.h"
#include "engine/render/Screenshot.h"
#include "tools/standin/StandInScene.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/PointerInput.h"
#include "engine/render/ui/FrameTimeOverlay.h"
#include "engine/render/ui/WidgetDrawer.h"
#include "engine/ui/Button.h"
#include "game/foundations/SaveState.h"
#include "tools/autopilot/AutopilotShow.h"
#include "tools/autopilot/PlayRecorder.h"

namespace app {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kBenchmarkSeconds = 20.f;
constexpr int kReferenceEvery = 6;  // frames of the benchmark between two drawn through the yardstick

int noDisplay(const std::string& why) {
  std::cerr << "supplyrun: cannot open a window (" << why << "); use --headless to play without one\n";
  return 3;
}

// The window, its GL context and ImGui, torn down in the reverse order of their making.
struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool imgui = false;
  ~Window() {
    if (imgui) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void setIcon(SDL_Window* window) {
  try {
    const auto icon = engine::Assets::load<engine::Sprite>("sprites/app_icon.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                        icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
  } catch (const std::exception& e) {
    engine::log::warn("window icon: ", e.what());
  }
}

// Plays frames until the scene being read has swapped in.
void finishLoading(GameHost& host) {
  for (int i = 0; i < 600 && host.sceneLoading(); ++i) host.frame(1.f / 60.f);
}

// The benchmark's level as a player reaches it: the level scene with the mission briefing and
// the choice of controls already answered, so the dashboard is up.
void enterBenchmarkLevel(GameHost& host, int level) {
  game::save::setLevel(level > 0 ? level : 1);
  host.loadScene(1);
  finishLoading(host);
  if (level <= 0) {
    const int heaviest = heaviestLevel(host.runtime());
    if (heaviest > 1) {
      game::save::setLevel(heaviest);
      host.loadScene(1);
      finishLoading(host);
    }
  }
  for (const char* button : {"Canvas/IntroductionPanel/OkButton", "Canvas/ControlsPanel/WheelButton"}) {
    for (int i = 0; i < 60; ++i) host.frame(1.f / 60.f);  // the panels' slides
    engine::SceneObject* o = host.runtime().findPath(button);
    engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b || !b->press()) engine::log::warn("benchmark: could not press ", button);
  }
  for (int i = 0; i < 180; ++i) host.frame(1.f / 60.f);  // the controls panel goes, the dashboard comes
}

std::vector<tools::PlayRequest> autopilotPlays(const LaunchOptions& options) {
  const std::uint64_t seed = options.seed.value_or(1);
  if (options.demo) return tools::AutopilotShow::everyLevel(seed);
  std::vector<tools::PlayRequest> plays;
  for (auto [level, truck] : options.autopilotPlays) plays.push_back({level, truck, seed, {}});
  return plays;
}

}  // namespace

int runWindowed(const LaunchOptions& options) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return noDisplay("no display");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
  Window w;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w.window = SDL_CreateWindow("Supply Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                              flags);
  if (!w.window) return noDisplay(SDL_GetError());
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) return noDisplay(std::string(options.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError());
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (options.gles && epoxy_is_desktop_gl()) return noDisplay("asked for OpenGL ES 3.0, given " + version);
  engine::log::info("drawing through ", version);
  const bool measuring = options.benchmark || !options.screenshot.empty();
  // Xvfb refuses a swap interval of 0 although it never waits: not worth more than a note.
  if (SDL_GL_SetSwapInterval(options.vsync && !measuring ? 1 : 0) != 0)
    engine::log::debug("swap interval not set: ", SDL_GetError());

  engine::Scatter::density = float(options.scatter);
  GameHost host(options);
  WindowManners manners(w.window);
  if (!measuring) {  // screenshots and the benchmark keep the size they were asked for
    LaunchOptions remembered = options;
    WindowManners::restore(remembered);
    manners.apply(remembered);
  }
  engine::registerStandInTypes();
  setIcon(w.window);
  engine::DeviceInput::addMappings(GameHost::findContent(options.contentDir) / "gamecontrollerdb.txt");
  if (!options.dataDir.empty()) engine::DeviceInput::addMappings(options.dataDir / "gamecontrollerdb.txt");

  // The autopilot's plays (the attract mode's round, or those asked for) start in their first level.
  std::vector<tools::PlayRequest> plays = autopilotPlays(options);
  const int startLevel = plays.empty() ? options.level : plays.front().level;
  const int startTruck = plays.empty() ? options.truck : plays.front().truck;
  std::optional<tools::PlayRecorder> recorder;
  if (!options.record.empty()) {
    host.setWaitForLoads(true);  // a scene comes in at the same frame when it is played back
    host.runtime().addSystem(recorder.emplace(options.seed.value_or(1), startLevel, startTruck));
  }

  // A level straight away, as if its level button had been pressed with this truck chosen.
  const bool level = startLevel > 0 || options.benchmark;
  if (startLevel > 0 && plays.empty()) game::save::setLevel(startLevel);  // the autopilot writes its own choice
  if (level && plays.empty()) game::save::setCurrentSelectedCar(startTruck);
  // Screenshots and the benchmark wait for scene loads, so frame N shows the same moment on any
  // machine. The stand-in scenes show while no scene file loads, and when asked for.
  if (measuring) host.setWaitForLoads(true);
  bool standIn = options.standIn;
  if (!standIn && options.benchmark) {
    enterBenchmarkLevel(host, options.level);
    standIn = host.runtime().sceneIndex() != 1;
  } else if (!standIn) {
    standIn = host.loadScene(level ? 1 : 0)->failed();
  }
  if (standIn) {
    engine::log::info("showing the stand-in ", level ? "level" : "menu", " scene");
    if (level) engine::buildStandInLevel(host.runtime());
    else engine::buildStandInMenu(host.runtime());
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  w.imgui = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImFont* font = std::filesystem::exists(kFont) ? io.Fonts->AddFontFromFileTTF(kFont, 48.f) : nullptr;
  if (!font) {
    engine::log::warn("font ", kFont, " not found (package fonts-dejavu-core); using ImGui's own");
    font = io.Fonts->AddFontDefault();
  }
  ImGui_ImplSDL2_InitForOpenGL(w.window, w.context);
  ImGui_ImplOpenGL3_Init(options.gles ? "#version 300 es" : "#version 330 core");
  ImGui::GetStyle().ScaleAllSizes(1.f);
  ImFont* overlayFont = io.Fonts->AddFontFromFileTTF(kFont, 16.f);
  io.FontDefault = overlayFont ? overlayFont : font;

  auto renderer = std::make_unique<engine::Renderer>();
  renderer->timeParticles = options.benchmark;
  const engine::QualityLevel quality = engine::parseQuality(options.quality).value_or(engine::RenderQuality::saved());
  renderer->setQuality(engine::RenderQuality::of(quality));
  engine::log::info("drawing at ", engine::qualityName(quality), " quality");
  engine::WidgetDrawer drawer(*renderer, font);
  engine::PointerInput pointer;
  engine::DeviceInput devices;
  engine::FrameTimeOverlay overlay;
  engine::FrameTimes times, blastTimes, particleTimes;  // every frame; while the explosion burns; its particles' own
  engine::FrameTimes referenceTimes, gameDrawTimes;  // the same frames drawn through the yardstick and by the game
  bool yardstickBefore = false;  // the last frame drew the yardstick too
  engine::FrameTimes widgetTimes;  // the widgets (the HUD) alone, on the yardstick's frames, after the scene finished
  engine::FrameTimes passTimes[engine::kRenderPasses], swapTimes;  // on the yardstick's frames, each finished alone
  int mostParticles = 0;
  float mostParticlePixels = 0;
  long long drawCalls = 0, triangles = 0;
  const int shotFrame = std::max(1, options.screenshotFrame);
  std::optional<BenchmarkFlight> flight;
  if (options.benchmark) flight.emplace(host.runtime());
  std::unique_ptr<tools::AutopilotShow> show;
  if (!plays.empty() && !standIn)
    show = std::make_unique<tools::AutopilotShow>(host, plays, options.demo, true, options.dataDir.empty());

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  bool running = true;
  int frame = 0;
  // One frame: input → physics steps → Update → due sequences and calls → LateUpdate → end of
  // frame (deferred destroys, a finished load swaps in), all inside host.frame; then render.
  while (running) {
    int winW = 0, winH = 0, fbW = 0, fbH = 0;
    SDL_GetWindowSize(w.window, &winW, &winH);
    SDL_GL_GetDrawableSize(w.window, &fbW, &fbH);
    pointer.setWindow(engine::vec2(float(winW), float(winH)));
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay.visible = !overlay.visible;
      ImGui_ImplSDL2_ProcessEvent(&e);
      const bool player = e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
                          e.type == SDL_CONTROLLERBUTTONDOWN;
      if (show && options.demo && player) {  // the attract mode ends at the menu
        show.reset();
        host.loadScene(0);
        continue;
      }
      if (!measuring) manners.handle(e);  // a measured run plays on whatever the window goes through
      if (!pointer.handle(e)) devices.handle(e);
    }
    pointer.flushAxes();

    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    const float elapsed = std::chrono::duration<float>(now - start).count();
    // Screenshots step a fixed 1/60 s so frame N always shows the same moment.
    host.frame(!options.screenshot.empty() ? 1.f / 60.f : std::min(real, 0.25f));
    devices.playRumble();
    ++frame;
    // A screenshot of the benchmark flies by the game's clock, so frame N shows the same place.
    const float flown = options.screenshot.empty() ? elapsed : float(frame) / 60.f;
    if (flight) flight->fly(std::min(flown / kBenchmarkSeconds, 1.f));
    if (show && !show->update()) running = false;
    if (flight) flight->setOffBlast(flown / kBenchmarkSeconds, options.noExplosion);
    if (host.sceneStarting() && !host.quitRequested()) continue;  // the last frame stays until the new scene has started

    // Now and then the benchmark draws the frame through the yardstick program first, and the
    // game's drawing after it finished alike; the frame after holds both and is not counted.
    const bool yardstick = options.benchmark && frame > 1 && frame % kReferenceEvery == 0;
    if (yardstick) referenceTimes.add(renderer->drawReference(fbW, fbH));
    const auto drawStarted = Clock::now();
    renderer->timePasses = yardstick;
    const engine::RenderStats stats = renderer->draw(fbW, fbH);
    if (yardstick) {
      glFinish();
      gameDrawTimes.add(std::chrono::duration<float, std::milli>(Clock::now() - drawStarted).count());
    }
    glFlush();  // the driver starts on the scene (software GL on its own threads) while we lay out the widgets
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    drawer.draw(*ImGui::GetBackgroundDrawList(), pointer.mapping());
    overlay.draw();
    ImGui::Render();
    const auto widgetsStarted = Clock::now();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (yardstick) {
      glFinish();
      widgetTimes.add(std::chrono::duration<float, std::milli>(Clock::now() - widgetsStarted).count());
    }
    if (!options.screenshot.empty() && frame >= shotFrame) {
      glFinish();
      return engine::writeScreenshot(options.screenshot, fbW, fbH) ? 0 : 1;
    }
    const auto swapStarted = Clock::now();
    SDL_GL_SwapWindow(w.window);
    if (yardstick) {
      swapTimes.add(std::chrono::duration<float, std::milli>(Clock::now() - swapStarted).count());
      for (int p = 0; p < engine::kRenderPasses; ++p) passTimes[p].add(stats.passMs[p]);
    }

    overlay.record(real * 1000.f, stats);
    if (options.benchmark && frame > 1) {  // the first frame uploads every mesh: not a frame of play
      const float t = flown / kBenchmarkSeconds;
      if (!yardstickBefore) times.add(real * 1000.f);
      if (!yardstickBefore && t >= BenchmarkFlight::kBlastAt && t < BenchmarkFlight::kBlastEnd) blastTimes.add(real * 1000.f);
      yardstickBefore = yardstick;
      mostParticles = std::max(mostParticles, stats.particles);
      mostParticlePixels = std::max(mostParticlePixels, stats.particlePixels);
      if (stats.particles > 0) particleTimes.add(stats.passMs[int(engine::RenderPass::Particles)]);
      drawCalls += stats.drawCalls;
      triangles += stats.triangles;
      if (flown >= kBenchmarkSeconds) running = false;
    }
    if (host.quitRequested()) running = false;
  }
  if (options.benchmark) {
    std::cout << "benchmark: " << (standIn ? std::string("stand-in level") : "level " + std::to_string(game::save::level()))
              << ", " << times.count() << " frames drawn in " << kBenchmarkSeconds << " s at " << options.width
              << "x" << options.height << "; frame time p50 " << times.percentile(0.5f) << " ms, p95 "
              << times.percentile(0.95f) << " ms, p99 " << times.percentile(0.99f) << " ms; "
              << (times.count() ? drawCalls / static_cast<long long>(times.count()) : 0) << " draw calls and "
              << (times.count() ? triangles / static_cast<long long>(times.count()) : 0) << " triangles per frame, scenery "
              << options.scatter << "x\n";
    std::cout << "benchmark: " << (options.noExplosion ? "without" : "with") << " the explosion, from "
              << BenchmarkFlight::kBlastAt * kBenchmarkSeconds << " to " << BenchmarkFlight::kBlastEnd * kBenchmarkSeconds
              << " s: " << blastTimes.count() << " frames, p50 " << blastTimes.percentile(0.5f) << " ms, p95 "
              << blastTimes.percentile(0.95f) << " ms, p99 " << blastTimes.percentile(0.99f) << " ms; at most "
              << mostParticles << " particles covering " << mostParticlePixels / float(options.width * options.height)
              << " screens, drawn in p50 " << particleTimes.percentile(0.5f) << " ms, p95 "
              << particleTimes.percentile(0.95f) << " ms, p99 " << particleTimes.percentile(0.99f) << " ms over "
              << particleTimes.count() << " frames\n";
    const float reference = referenceTimes.percentile(0.5f);
    std::cout << "benchmark: the yardstick (one plain lit program, the same draws) p50 " << reference
              << " ms over " << referenceTimes.count() << " frames; the game draws the same frames in p50 "
              << gameDrawTimes.percentile(0.5f) << " ms, " << gameDrawTimes.percentile(0.5f) / std::max(reference, 1e-3f)
              << "x it; its frame p50 is " << times.percentile(0.5f) / std::max(reference, 1e-3f) << "x it, p95 "
              << times.percentile(0.95f) / std::max(reference, 1e-3f) << "x\n";
    appendBenchmarkResult(GameHost::findContent(options.contentDir).parent_path() / "bench" / "results",
                          {engine::qualityName(quality), version, times.percentile(0.5f), times.percentile(0.95f),
                           times.percentile(0.99f), gameDrawTimes.percentile(0.5f) / std::max(reference, 1e-3f),
                           times.percentile(0.5f) / std::max(reference, 1e-3f)});
    std::cout << "benchmark: the widgets (the HUD) drawn in p50 " << widgetTimes.percentile(0.5f) << " ms, p95 "
              << widgetTimes.percentile(0.95f) << " ms over " << widgetTimes.count() << " frames\n";
    std::cout << "benchmark: pass by pass, each finished alone, p50";
    for (int p = 0; p < engine::kRenderPasses; ++p)
      std::cout << ' ' << engine::renderPassName(engine::RenderPass(p)) << ' ' << passTimes[p].percentile(0.5f) << " ms,";
    std::cout << " the widgets " << widgetTimes.percentile(0.5f) << " ms, the swap " << swapTimes.percentile(0.5f) << " ms\n";
  }
  renderer.reset();  // its GL objects go while the context lives
  int status = 0;
  if (show && !options.demo) {
    std::cout << tools::reportTable(show->reports());
    for (const tools::PlayReport& r : show->reports()) status = r.completed() ? status : 1;
    if (show->reports().size() < plays.size()) status = 1;
  }
  show.reset();
  if (recorder && tools::saveRecording(*recorder, options.record) != 0) status = 1;
  return status;
}

}  // namespace app
