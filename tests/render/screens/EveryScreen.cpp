// render_every_screen SCREEN OUT_DIR: plays the game in a window to one of its screens the way a
// player gets there (pressing its buttons), draws it as the window does, keeps the picture in
// OUT_DIR and checks what must be in it. SCREEN is one of
//   menu              the main menu
//   garage            the garage with each of the four trucks (garage_truckK.png)
//   level_selection   the level cards: each shows its level's picture
//   level N           level N in play: the in-game panel, the truck, the level's sky and ground
//   card N            the card pictures `supplyrun --thumbnails OUT_DIR --level N` wrote
// Without a display it skips (exit code 77).
#include <SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <functional>
#include <imgui.h>
#include <iostream>
#include <set>
#include <stb_image.h>
#include <string>
#include <vector>

#include "../../support/ScratchFolder.h"
#include "app/GameHost.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ui/ScreenMapping.h"
#include "engine/render/ui/WidgetDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Figure.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/foundations/SaveState.h"
#include "game/level/LevelManager.h"

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kTrucks[] = {"Army Truck", "Desert Hauler", "Mountain Carrier", "Heavy Transporter"};

int failures = 0;

void check(bool ok, const std::string& what) {
  std::cout << (ok ? "ok    " : "FAIL  ") << what << '\n';
  if (!ok) ++failures;
}

std::string show(vec3 c) {
  return "(" + std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255)) + ")";
}

float distance(vec3 a, vec3 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

struct Picture {
  std::vector<unsigned char> rgb;  // top row first
  vec3 at(int x, int y) const {
    x = std::clamp(x, 0, kWidth - 1);
    y = std::clamp(y, 0, kHeight - 1);
    const unsigned char* c = &rgb[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
    return vec3(c[0], c[1], c[2]) / 255.f;
  }
  vec3 at(vec2 p) const { return at(int(p.x), int(p.y)); }
};

// The window, its GL context, ImGui and the game's drawers, torn down in reverse.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::WidgetDrawer> drawer;
  const engine::ScreenMapping mapping = engine::ScreenMapping::fit(vec2(kWidth, kHeight));

  bool open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("Supply Run screens", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) return false;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImFont* font = io.Fonts->AddFontFromFileTTF(kFont, 48.f);
    if (!font) font = io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    renderer = std::make_unique<engine::Renderer>();
    drawer = std::make_unique<engine::WidgetDrawer>(*renderer, font);
    return true;
  }
  ~Screen() {
    drawer.reset();
    renderer.reset();
    if (ImGui::GetCurrentContext()) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // The frame as the window draws it (the scene, then the widgets over it), or the scene alone.
  Picture draw(bool widgets) {
    SDL_PumpEvents();
    renderer->draw(kWidth, kHeight);
    if (widgets) {
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      ImGui::NewFrame();
      drawer->draw(*ImGui::GetBackgroundDrawList(), mapping);
      ImGui::Render();
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    glFinish();
    Picture p;
    std::vector<unsigned char> up(std::size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, up.data());
    p.rgb.resize(up.size());
    const std::size_t row = std::size_t(kWidth) * 3;
    for (int y = 0; y < kHeight; ++y) std::copy_n(&up[std::size_t(kHeight - 1 - y) * row], row, &p.rgb[std::size_t(y) * row]);
    return p;
  }

  // Draws the frame and keeps it as OUT_DIR/name.png; the picture for the checks.
  Picture keep(const std::filesystem::path& dir, const std::string& name) {
    Picture p = draw(true);
    check(engine::writeScreenshot(dir / (name + ".png"), kWidth, kHeight), "kept " + (dir / (name + ".png")).string());
    SDL_GL_SwapWindow(window);
    return p;
  }
};

// ---- Playing to a screen -----------------------------------------------------------------

void play(app::GameHost& host, int frames) {
  for (int i = 0; i < frames; ++i) host.frame(1.f / 60.f);
}

void load(app::GameHost& host, int index) {
  host.loadScene(index);
  for (int i = 0; i < 600 && (host.sceneLoading() || host.sceneStarting() || host.runtime().sceneIndex() != index); ++i)
    host.frame(1.f / 60.f);
  play(host, 2);
}

// Presses a button as a tap does; a button that is not there or not pressable fails the check.
void press(app::GameHost& host, const std::string& path, int framesAfter) {
  engine::SceneObject* o = host.runtime().findPath(path);
  engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
  check(b && b->press(), "pressed " + path);
  play(host, framesAfter);
}

// ---- What must be in a picture -------------------------------------------------------------

void notBlank(const Picture& shot, std::size_t atLeast, const std::string& name) {
  std::set<int> colours;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      const vec3 c = shot.at(x, y);
      colours.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
    }
  check(colours.size() >= atLeast, name + " is not blank: " + std::to_string(colours.size()) + " distinct colours");
}

// Where a point of the world is seen; (-1, -1) behind the camera.
vec2 onScreen(vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  const vec4 c = camera->projection(float(kWidth) / float(kHeight)) * camera->view() * vec4(world, 1.f);
  if (c.w <= 0.f) return vec2(-1.f);
  return vec2((c.x / c.w * 0.5f + 0.5f) * kWidth, (0.5f - c.y / c.w * 0.5f) * kHeight);
}

// The truck's box on screen: every corner of every drawn part's bounds, projected.
engine::Rect screenBox(const engine::SceneObject& truck) {
  vec2 lo(1e9f), hi(-1e9f);
  std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& o) {
    if (const auto* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh && o.activeInHierarchy())
      for (int k = 0; k < 8; ++k) {
        const vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        const vec2 p = onScreen(o.transformPoint(vec3(k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    for (const engine::SceneObject* child : o.children()) visit(*child);
  };
  visit(truck);
  return {lo, hi - lo};
}

// The truck's pixels where the truck is: the scene drawn with it and without it differs over
// much of its box on screen, and (in the garage) the whole box lies inside the frame.
void truckSeen(Screen& screen, engine::SceneObject& truck, const std::string& name, bool whole) {
  const engine::Rect box = screenBox(truck);
  const Picture with = screen.draw(false);
  truck.setActive(false);
  const Picture without = screen.draw(false);
  truck.setActive(true);
  const vec2 a = glm::max(box.min, vec2(0.f)), b = glm::min(box.max(), vec2(kWidth, kHeight));
  int inside = 0, changed = 0;
  for (int y = int(a.y); y < int(b.y); y += 2)
    for (int x = int(a.x); x < int(b.x); x += 2, ++inside)
      if (distance(with.at(x, y), without.at(x, y)) > 0.06f) ++changed;
  const std::string where = std::to_string(int(box.min.x)) + "," + std::to_string(int(box.min.y)) + " to " +
                            std::to_string(int(box.max().x)) + "," + std::to_string(int(box.max().y));
  check(box.size.x > 40.f && box.size.y > 30.f && b.x > a.x && b.y > a.y, name + ": the truck on screen at " + where);
  check(inside > 0 && changed >= inside / 4, name + ": the truck drawn in its box: " + std::to_string(changed) + " of " +
                                                 std::to_string(inside) + " pixels are the truck's");
  if (whole)
    check(box.min.x >= 4.f && box.min.y >= 4.f && box.max().x <= kWidth - 4.f && box.max().y <= kHeight - 4.f,
          name + ": the whole truck in view (" + where + ")");
}

// A widget shows its sprite: where the sprite is opaque, the frame holds the sprite's colour
// under its tint, at most points of a grid over the widget (above `band` of its foot).
bool spriteShown(const Picture& shot, const Screen& screen, const engine::Image& image, float band = 0.f) {
  const engine::Rect r = image.gameObject().getComponent<engine::Widget>()->rect();
  vec4 tint = image.color;
  if (const auto* b = image.gameObject().getComponent<engine::Button>(); b && b->enabled()) tint *= b->tint();
  const engine::Sprite& sprite = *image.sprite;
  int opaque = 0, matched = 0;
  for (float v = 0.08f; v < 1.f - band / r.size.y - 0.05f; v += 0.06f)
    for (float u = 0.06f; u < 0.95f; u += 0.04f) {
      const vec4 texel = sprite.pixel(int(u * float(sprite.width)), int(v * float(sprite.height)));
      if (texel.a < 0.98f) continue;
      ++opaque;
      const vec3 seen = shot.at(screen.mapping.toWindow(r.min + vec2(u, v) * r.size));
      matched += distance(seen, vec3(texel * tint)) < 0.12f;
    }
  std::cout << "      " << engine::context().runtime().pathOf(image.gameObject()) << ": " << matched << " of " << opaque
            << " points of " << image.sprite->path << '\n';
  return opaque >= 20 && matched >= opaque * 8 / 10;
}

// A flat figure (the pedals, the wheel): a good share of its rect in its body's or its detail's colour.
bool figureShown(const Picture& shot, const Screen& screen, const engine::Figure& figure) {
  const engine::Rect r = figure.gameObject().getComponent<engine::Widget>()->rect();
  vec4 tint(1.f);
  if (const auto* b = figure.gameObject().getComponent<engine::Button>(); b && b->enabled()) tint = b->tint();
  int points = 0, matched = 0;
  for (float v = 0.1f; v < 0.95f; v += 0.05f)
    for (float u = 0.1f; u < 0.95f; u += 0.05f, ++points) {
      const vec3 seen = shot.at(screen.mapping.toWindow(r.min + vec2(u, v) * r.size));
      matched += distance(seen, vec3(figure.color * tint)) < 0.12f || distance(seen, vec3(figure.detail * tint)) < 0.12f;
    }
  std::cout << "      " << engine::context().runtime().pathOf(figure.gameObject()) << ": " << matched << " of " << points
            << " points in the figure's colours\n";
  return matched >= points / 4;
}

// ---- The screens ---------------------------------------------------------------------------

void menu(app::GameHost& host, Screen& screen, const std::filesystem::path& out) {
  load(host, 0);
  play(host, 20);
  const Picture shot = screen.keep(out, "menu");
  notBlank(shot, 8, "the menu");
  // Each of the main menu's buttons stands out from what lies round it and shows its label.
  int buttons = 0;
  for (engine::Widget* w : engine::visibleWidgets()) {
    const engine::SceneObject& o = w->gameObject();
    const engine::Button* b = o.getComponent<engine::Button>();
    const engine::SceneObject* label = o.findChild("Label");
    const engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!b || !text || text->text.empty() || host.runtime().pathOf(o).rfind("Canvas/MainMenuPanel/", 0) != 0) continue;
    const engine::Rect r = w->rect();
    vec3 in(0.f), round(0.f);
    int bright = 0, n = 0;
    for (float x = r.min.x + 4.f; x < r.max().x - 4.f; x += 2.f) {
      in += shot.at(screen.mapping.toWindow(vec2(x, r.min.y + 5.f)));
      round += shot.at(screen.mapping.toWindow(vec2(x, r.min.y - 7.f)));
      ++n;
      for (float y = r.center().y - 8.f; y <= r.center().y + 8.f; y += 2.f)
        bright += distance(shot.at(screen.mapping.toWindow(vec2(x, y))), vec3(text->color)) < 0.15f;
    }
    const std::string path = host.runtime().pathOf(o);
    check(glm::length(in - round) / float(n) > 0.04f, path + " stands out: " + show(in / float(n)) + " against " + show(round / float(n)));
    check(bright >= 20, path + " shows its label \"" + text->text + "\": " + std::to_string(bright) + " pixels of its colour");
    ++buttons;
  }
  check(buttons >= 5, std::to_string(buttons) + " main menu buttons checked");
}

void garage(app::GameHost& host, Screen& screen, const std::filesystem::path& out) {
  load(host, 0);
  play(host, 10);
  press(host, "Canvas/MainMenuPanel/PlayButton", 90);
  for (int k = 0; k < 4; ++k) {
    if (k > 0) press(host, "Canvas/CarSelectionPanel/NextButton", 90);
    const std::string name = "garage_truck" + std::to_string(k + 1);
    engine::SceneObject* truck = host.runtime().findPath(std::string("Garage/TruckStand/") + kTrucks[k]);
    check(truck && truck->activeInHierarchy(), name + ": " + kTrucks[k] + " is on the stand");
    if (!truck) continue;
    const Picture shot = screen.keep(out, name);
    notBlank(shot, 40, name);
    truckSeen(screen, *truck, name, true);
    // The stage behind it: just above the truck's roof lies the bay's wall, not the sky.
    const engine::Rect box = screenBox(*truck);
    const vec3 behind = shot.at(vec2(box.center().x, box.min.y - 12.f)), sky = shot.at(vec2(kWidth / 2.f, 2.f));
    check(distance(behind, sky) > 0.1f, name + ": a backdrop behind the truck: " + show(behind) + " against the sky " + show(sky));
  }
  // Orbited round to the far side of the bay, the camera still sees the truck through its wall.
  engine::SceneObject* stand = host.runtime().findPath("Garage/TruckStand");
  engine::SceneObject* truck = host.runtime().findPath(std::string("Garage/TruckStand/") + kTrucks[3]);
  if (!stand || !truck || !engine::Camera::main()) return;
  const engine::quat behind = engine::eulerToQuat(vec3(8.f, 180.f, 0.f));
  engine::Camera::main()->gameObject().setPositionAndRotation(stand->position() + behind * vec3(0.f, 0.f, -6.f), behind);
  screen.keep(out, "garage_from_behind");
  truckSeen(screen, *truck, "garage_from_behind", true);
}

void levelSelection(app::GameHost& host, Screen& screen, const std::filesystem::path& out) {
  game::save::openLevel(0);  // level 2 open too: an open picture beside level 1's
  load(host, 0);
  play(host, 10);
  press(host, "Canvas/MainMenuPanel/PlayButton", 30);
  press(host, "Canvas/CarSelectionPanel/PlayButton", 120);
  const Picture shot = screen.keep(out, "level_selection");
  notBlank(shot, 40, "the level selection");
  int shown = 0, seen = 0;
  std::set<std::string> pictures;
  for (int level = 1; level <= 12; ++level) {
    const std::string path = "Canvas/LevelSelectionPanel/Levels/Level" + std::to_string(level);
    const engine::SceneObject* card = host.runtime().findPath(path);
    const engine::Image* image = card ? card->getComponent<engine::Image>() : nullptr;
    const engine::Widget* w = card ? card->getComponent<engine::Widget>() : nullptr;
    check(image && image->sprite, path + " has a picture");
    if (!image || !image->sprite || !w || !w->visible()) continue;
    const engine::Rect r = w->rect();
    if (r.min.x < 0.f || r.max().x > engine::kReferenceWidth) continue;  // beyond the carousel's window
    ++seen;
    pictures.insert(image->sprite->path);
    const bool ok = spriteShown(shot, screen, *image, 40.f);
    check(ok, path + " shows " + image->sprite->path);
    shown += ok;
  }
  check(seen >= 4, std::to_string(seen) + " cards in view");
  check(int(pictures.size()) == seen, "each card in view shows a picture of its own");
  check(host.runtime().findPath("Canvas/LevelSelectionPanel/Levels/Level2")->getComponent<engine::Image>()->sprite->path ==
            "ui/cards/level2.png",
        "the opened level 2 shows its open picture");
}

void level(app::GameHost& host, Screen& screen, const std::filesystem::path& out, int n) {
  game::save::setLevel(n);
  game::save::setCurrentSelectedCar(0);
  load(host, 1);
  play(host, 60);
  press(host, "Canvas/IntroductionPanel/OkButton", 60);
  press(host, "Canvas/ControlsPanel/WheelButton", 150);
  const std::string name = "level" + std::to_string(n);
  const auto* manager = host.runtime().findObjectOfType<game::LevelManager>();
  engine::SceneObject* truck = host.runtime().findPath("Level" + std::to_string(n) + "/Truck1");
  check(manager && manager->levelIndex == n - 1 && truck && truck->activeInHierarchy(), name + ": the level and its truck are out");
  const engine::SceneObject* panel = host.runtime().findPath("Canvas/GamePlayPanel");
  check(panel && panel->activeInHierarchy(), name + ": the in-game panel is up");
  if (!truck || !panel) return;
  const Picture shot = screen.keep(out, name);
  notBlank(shot, 40, name);
  truckSeen(screen, *truck, name, false);
  const vec3 sky = shot.at(kWidth / 2, 2), ground = shot.at(kWidth / 4, kHeight - 140);
  check(distance(sky, ground) > 0.08f, name + ": the sky " + show(sky) + " over the ground " + show(ground));
  // The in-game panel's icons (pause, horn, indicators) show their pictures, the pedals their figures.
  int icons = 0;
  for (const char* path : {"Canvas/GamePlayPanel/PauseButton", "Canvas/GamePlayPanel/HornButton",
                           "Canvas/GamePlayPanel/LeftIndicatorButton", "Canvas/GamePlayPanel/DrivingControls/Accelerator",
                           "Canvas/GamePlayPanel/DrivingControls/Brake"}) {
    const engine::SceneObject* o = host.runtime().findPath(path);
    if (!o || !o->activeInHierarchy()) continue;
    if (const engine::Figure* figure = o->getComponent<engine::Figure>()) {
      check(figureShown(shot, screen, *figure), std::string(path) + " is drawn as its figure");
      ++icons;
      continue;
    }
    const engine::Image* image = o->getComponent<engine::Image>();
    if (!image || !image->sprite) continue;
    check(spriteShown(shot, screen, *image), std::string(path) + " shows " + image->sprite->path);
    ++icons;
  }
  check(icons >= 4, name + ": " + std::to_string(icons) + " icons of the in-game panel checked");
}

// The pictures of level n's card, as --thumbnails wrote them: the level in colour, with its sky
// above its ground, and the locked one greyed, darker, with the padlock in its middle.
void card(const std::filesystem::path& dir, int n) {
  struct Loaded {
    int width = 0, height = 0;
    std::vector<vec3> pixels;
    vec3 at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  };
  const auto read = [](const std::filesystem::path& file) {
    Loaded p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    check(data && p.width == 480 && p.height == 360, file.string() + " is a 480x360 picture");
    for (int i = 0; data && i < p.width * p.height; ++i)
      p.pixels.push_back(vec3(data[i * 3], data[i * 3 + 1], data[i * 3 + 2]) / 255.f);
    stbi_image_free(data);
    return p;
  };
  const std::string name = "level" + std::to_string(n);
  const Loaded open = read(dir / (name + ".png")), locked = read(dir / (name + "_locked.png"));
  if (open.pixels.empty() || locked.pixels.size() != open.pixels.size()) return;
  std::set<int> colours;
  vec3 top(0.f), bottom(0.f), sum(0.f), lockedSum(0.f);
  bool grey = true;
  for (int y = 0; y < open.height; ++y)
    for (int x = 0; x < open.width; ++x) {
      const vec3 c = open.at(x, y), l = locked.at(x, y);
      colours.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
      if (y < 8) top += c;
      if (y >= open.height - 8) bottom += c;
      sum += c;
      lockedSum += l;
      grey = grey && l.r == l.g && l.g == l.b;
    }
  check(colours.size() >= 40, name + ".png is not blank: " + std::to_string(colours.size()) + " distinct colours");
  const float row = 8.f * float(open.width);
  check(distance(top / row, bottom / row) > 0.1f, name + ".png: the sky " + show(top / row) + " over the ground " + show(bottom / row));
  check(grey, name + "_locked.png is greyed");
  const float all = float(open.pixels.size());
  check(glm::length(lockedSum / all) < 0.6f * glm::length(sum / all), name + "_locked.png is dimmed");
  check(locked.at(open.width / 2, open.height * 45 / 100).r > 0.85f, name + "_locked.png shows the padlock in its middle");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string screenName = argc >= 3 ? argv[1] : "";
  const bool numbered = screenName == "level" || screenName == "card";
  const bool known = screenName == "menu" || screenName == "garage" || screenName == "level_selection" || numbered;
  if (!known || argc != (numbered ? 4 : 3)) {
    std::cerr << "usage: render_every_screen menu|garage|level_selection|level N|card N OUT_DIR\n";
    return 2;
  }
  if (screenName == "card") {
    card(argv[3], std::atoi(argv[2]));
    std::cout << (failures ? "the card lacks what must be in it\n" : "the card holds what must be in it\n");
    return failures ? 1 : 0;
  }
  if (!std::getenv("DISPLAY")) {
    std::cout << "no display: skipped\n";
    return 77;
  }
  const std::filesystem::path out = argv[argc - 1];
  std::filesystem::create_directories(out);
  Screen screen;
  if (!screen.open()) {
    std::cout << "no OpenGL 3.3 window (" << SDL_GetError() << "): skipped\n";
    return 77;
  }
  app::LaunchOptions options;
  options.seed = 1;
  const engine::test::ScratchFolder data;  // the progress of this run only, gone with it
  options.dataDir = data.path();
  {
    app::GameHost host(options);
    host.setWaitForLoads(true);
    if (screenName == "menu") menu(host, screen, out);
    else if (screenName == "garage") garage(host, screen, out);
    else if (screenName == "level_selection") levelSelection(host, screen, out);
    else level(host, screen, out, std::atoi(argv[2]));
  }
  std::cout << (failures ? "the screen lacks what must be in it\n" : "the screen holds what must be in it\n");
  return failures ? 1 : 0;
}
