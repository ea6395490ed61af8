// supplyrun --thumbnails DIR: the level cards' pictures, each level seen from the camera it
// names ("ThumbnailCamera"), in its own sky and fog, without the HUD; and each one locked.
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <iostream>
#include <stb_image_write.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Modes.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/foundations/SaveState.h"
#include "game/level/LevelManager.h"

namespace app {
namespace {

constexpr int kWidth = 480, kHeight = 360;  // the cards' 4:3
// Drawn twice as large and averaged down, for smooth edges: 960x720 fits a 1280x720 screen.
constexpr int kSupersample = 2;
constexpr int kLevels = 12;
constexpr int kSettleFrames = 30;  // the level's start: sky, scenery batches, the truck on its wheels

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

using Pixels = std::vector<unsigned char>;  // RGB, top row first

// The back buffer, averaged down by kSupersample and turned top row first.
Pixels readDown(int width, int height) {
  Pixels big(std::size_t(width) * std::size_t(height) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, big.data());
  const int w = width / kSupersample, h = height / kSupersample;
  Pixels out(std::size_t(w) * std::size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < kSupersample; ++dy)
          for (int dx = 0; dx < kSupersample; ++dx)
            sum += big[(std::size_t(height - 1 - (y * kSupersample + dy)) * std::size_t(width) +
                        std::size_t(x * kSupersample + dx)) * 3 + std::size_t(c)];
        out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(c)] =
            static_cast<unsigned char>(sum / (kSupersample * kSupersample));
      }
  return out;
}

// Whether (u, v), from -1 to 1 over a square, falls on a padlock: a body and its shackle.
bool padlock(float u, float v) {
  const bool body = std::abs(u) < 0.42f && v > -0.05f && v < 0.6f;
  const float r = std::hypot(u, v + 0.05f);
  return body || (r > 0.2f && r < 0.32f && v < -0.05f);
}

// The card of a level still shut: its picture greyed and dimmed, a padlock in the middle.
Pixels locked(const Pixels& picture) {
  Pixels out(picture.size());
  const float size = kHeight * 0.32f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = (std::size_t(y) * kWidth + std::size_t(x)) * 3;
      const float grey = 0.3f * picture[i] + 0.59f * picture[i + 1] + 0.11f * picture[i + 2];
      const float u = (float(x) - kWidth * 0.5f) / (size * 0.5f), v = (float(y) - kHeight * 0.42f) / (size * 0.5f);
      const float value = padlock(u, v) ? 235.f : grey * 0.38f;
      out[i] = out[i + 1] = out[i + 2] = static_cast<unsigned char>(value);
    }
  return out;
}

bool write(const std::filesystem::path& file, const Pixels& pixels) {
  if (!stbi_write_png(file.c_str(), kWidth, kHeight, 3, pixels.data(), kWidth * 3)) {
    engine::log::error("thumbnails: cannot write ", file.string());
    return false;
  }
  std::cout << "wrote " << file.string() << '\n';
  return true;
}

// Plays the level scene of level n until it has started and settled; false when it did not load.
bool enterLevel(GameHost& host, int n) {
  game::save::setLevel(n);
  game::save::setCurrentSelectedCar(0);
  if (host.loadScene(1)->failed()) return false;
  for (int i = 0; i < 600 && (host.sceneLoading() || host.sceneStarting()); ++i) host.frame(1.f / 60.f);
  for (int i = 0; i < kSettleFrames; ++i) host.frame(1.f / 60.f);
  return host.runtime().sceneIndex() == 1;
}

// The chosen truck and its load moved together, as they stand at the start, to where the level's
// "ThumbnailTruck" stands on the road in the thumbnail camera's view; then left to settle there.
void bringTruckIntoView(GameHost& host, int n) {
  const std::string level = "Level" + std::to_string(n);
  engine::Runtime& runtime = host.runtime();
  engine::SceneObject* place = runtime.findPath(level + "/ThumbnailTruck");
  engine::SceneObject* start = runtime.findPath(level + "/Start");
  engine::SceneObject* truck = runtime.findPath(level + "/Truck1");
  engine::SceneObject* cargo = runtime.findPath(level + "/Cargo");
  if (!place || !start || !truck) return engine::log::warn("thumbnails: level ", n, " shows no truck (no ThumbnailTruck)");
  const engine::quat turn = place->rotation() * glm::inverse(start->rotation());
  const auto move = [&](engine::SceneObject& o) {
    const engine::vec3 at = place->position() + turn * (o.position() - start->position());
    if (auto* body = o.getComponent<engine::Rigidbody>()) body->teleport(at, turn * o.rotation());
    else o.setPositionAndRotation(at, turn * o.rotation());
  };
  move(*truck);
  if (cargo)
    for (engine::SceneObject* item : cargo->children()) move(*item);
  if (engine::PhysicsWorld* world = engine::context().physics()) world->syncTransforms();
  for (int i = 0; i < kSettleFrames; ++i) host.frame(1.f / 60.f);
}

// The main camera put where the level's thumbnail camera stands; false when the level names none.
bool takeThumbnailView(engine::Runtime& runtime, int n) {
  const std::string path = "Level" + std::to_string(n) + "/ThumbnailCamera";
  engine::SceneObject* view = runtime.findPath(path);
  engine::Camera* camera = engine::Camera::main();
  if (!view || !camera) {
    engine::log::error("thumbnails: level ", n, " has no ", view ? "main camera" : path);
    return false;
  }
  camera->gameObject().setPositionAndRotation(view->position(), view->rotation());
  return true;
}

}  // namespace

int runThumbnails(const LaunchOptions& requested) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::cerr << "supplyrun: --thumbnails draws in a window and needs a display (try xvfb-run)\n";
    return 3;
  }
  std::error_code ec;
  std::filesystem::create_directories(requested.thumbnails, ec);
  if (ec) {
    std::cerr << "supplyrun: cannot make " << requested.thumbnails << ": " << ec.message() << '\n';
    return 1;
  }
  // The levels are chosen through the saved state: a folder of its own, not the player's progress.
  LaunchOptions options = requested;
  const bool ownData = options.dataDir.empty();
  if (ownData) options.dataDir = std::filesystem::temp_directory_path() / ("supplyrun-thumbnails-" + std::to_string(getpid()));
  if (!options.seed) options.seed = 1;  // the same herds and scenery every time

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "supplyrun: cannot open a window (" << SDL_GetError() << ")\n";
    return 3;
  }
  Window w;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const int width = kWidth * kSupersample, height = kHeight * kSupersample;
  w.window = SDL_CreateWindow("Supply Run thumbnails", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL);
  if (w.window) w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    std::cerr << "supplyrun: cannot open an OpenGL 3.3 window (" << SDL_GetError() << ")\n";
    return 3;
  }
  int status = 0;
  {
    GameHost host(options);
    host.setWaitForLoads(true);
    engine::Renderer renderer;
    const int only = options.level;  // --level N: that card alone
    for (int n = only ? only : 1; n <= (only ? only : kLevels); ++n) {
      if (!enterLevel(host, n)) {
        status = 1;
        continue;
      }
      bringTruckIntoView(host, n);
      if (!takeThumbnailView(host.runtime(), n)) {
        status = 1;
        continue;
      }
      int fbW = 0, fbH = 0;
      SDL_GL_GetDrawableSize(w.window, &fbW, &fbH);
      if (fbW != width || fbH != height) engine::log::warn("thumbnails: drawn at ", fbW, "x", fbH, ", not ", width, "x", height);
      renderer.draw(width, height);
      glFinish();
      const Pixels picture = readDown(width, height);
      const std::string name = "level" + std::to_string(n);
      if (!write(options.thumbnails / (name + ".png"), picture) ||
          !write(options.thumbnails / (name + "_locked.png"), locked(picture)))
        status = 1;
      SDL_GL_SwapWindow(w.window);
    }
  }
  if (ownData) std::filesystem::remove_all(options.dataDir, ec);
  return status;
}

}  // namespace app
