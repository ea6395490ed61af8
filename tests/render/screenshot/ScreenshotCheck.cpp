// render_screenshot_check SHOT.png menu|level|scene0 FRAMES: checks a screenshot against where
// its scene puts things: a stand-in scene, or the game's build index 0 played for FRAMES frames
// as the window did. The same scene is built here, without a window, so the widget rects and
// the camera's view of the truck come from the scene itself, not from numbers kept in two places.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <stb_image.h>

#include "../../support/ScratchFolder.h"
#include "app/GameHost.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelMeshes.h"
#include "engine/render/RenderTypes.h"
#include "tools/standin/StandInScene.h"
#include "engine/render/ui/ScreenMapping.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundations/SaveState.h"
#include "game/level/LevelManager.h"
#include <functional>

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// The decoded screenshot: rows from the top down, three bytes a pixel with no padding, so pixel
// (x, y) starts at byte (y * width + x) * 3.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  vec3 at(vec2 p) const {
    // Coordinates are cut to whole pixels, then clamped, so a point outside the picture reads the
    // nearest edge pixel instead of failing. Where that would mislead, the caller has to test the
    // range itself.
    const int x = std::clamp(int(p.x), 0, width - 1), y = std::clamp(int(p.y), 0, height - 1);
    const unsigned char* c = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    return vec3(c[0], c[1], c[2]) / 255.f;
  }
};

// Shared by all the checks and read by main at the end, where anything above zero becomes exit
// status 1.
int failures = 0;

// Reports and counts but does not stop, so one run lists every mismatch. Code that depends on the
// condition still needs its own return after the call.
void check(bool ok, const std::string& what) {
  std::cout << (ok ? "ok    " : "FAIL  ") << what << '\n';
  if (!ok) ++failures;
}

std::string show(vec3 c) {
  return "(" + std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
         std::to_string(int(c.b * 255)) + ")";
}

// The largest difference in any one channel, not a Euclidean length. A limit of 0.06 therefore
// lets each channel be off by up to 15 of 255 steps.
float distance(vec3 a, vec3 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Looks at every fourth pixel both ways and cuts each channel to 0..15, so slight noise adds few
// colours. The three values pack into one number: (1, 0.5, 0) gives 15 * 256 + 7 * 16 + 0 = 3952.
void notBlank(const Picture& shot, std::size_t atLeast) {
  std::set<int> colours;
  for (int y = 0; y < shot.height; y += 4)
    for (int x = 0; x < shot.width; x += 4) {
      const vec3 c = shot.at(vec2(float(x), float(y)));
      colours.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
    }
  check(colours.size() >= atLeast, "not blank: " + std::to_string(colours.size()) + " distinct colours");
}

void menu(const Picture& shot, engine::Runtime& rt, const engine::ScreenMapping& map) {
  for (const char* path : {engine::standin::kPlay, engine::standin::kGarage, engine::standin::kExit}) {
    const engine::SceneObject* o = rt.findPath(path);
    const engine::Rect r = o->getComponent<engine::Widget>()->rect();
    const vec3 want = vec3(o->getComponent<engine::Image>()->color);
    // Left of the centred label, and just outside the button on the panel.
    const vec3 inside = shot.at(map.toWindow(vec2(r.min.x + 14.f, r.center().y)));
    // A second probe near the opposite top corner, so a button that is shifted or too narrow does
    // not pass on the left probe alone.
    const vec3 inside2 = shot.at(map.toWindow(vec2(r.max().x - 14.f, r.min.y + 10.f)));
    const vec3 above = shot.at(map.toWindow(vec2(r.center().x, r.min.y - 8.f)));
    check(distance(inside, want) < 0.06f && distance(inside2, want) < 0.06f,
          std::string(path) + " drawn in its rect: " + show(inside) + " " + show(inside2) + ", want " + show(want));
    check(distance(above, want) > 0.2f, std::string(path) + " ends at its rect: " + show(above) + " above it");
    // Counts samples one layout unit apart in a band 20 units high round the middle. A sample
    // counts when all three channels exceed 0.9, that is 230 of 255 or more. In a window of
    // another scale the count is of samples, not of distinct pixels.
    int bright = 0;
    for (float y = r.center().y - 10.f; y <= r.center().y + 10.f; y += 1.f)
      for (float x = r.min.x; x < r.max().x; x += 1.f)
        if (glm::all(glm::greaterThan(shot.at(map.toWindow(vec2(x, y))), vec3(0.9f)))) ++bright;
    check(bright >= 60, std::string(path) + " shows its label: " + std::to_string(bright) + " white pixels");
  }
  const engine::SceneObject* locked = rt.findPath(engine::standin::kLocked);
  const engine::Rect r = locked->getComponent<engine::Widget>()->rect();
  const vec3 normal = vec3(locked->getComponent<engine::Image>()->color);
  const vec3 seen = shot.at(map.toWindow(vec2(r.max().x - 14.f, r.center().y)));
  // Two conditions, since a changed colour alone could be anything: the pixel must differ from the
  // image's own colour and also lean more to blue than to red.
  check(distance(seen, normal) > 0.15f && seen.b > seen.r,
        "the locked button shows its not-pressable look: " + show(seen) + ", normal " + show(normal));
}

// Where a point of the world is seen in the shot; off screen when behind the camera.
vec2 onScreen(const glm::mat4& viewProj, const Picture& shot, vec3 world) {
  const vec4 c = viewProj * vec4(world, 1.f);
  // With w at or below zero the division would mirror a point behind the camera into the view. The
  // returned (-1, -1) fails the callers' range tests.
  if (c.w <= 0.f) return vec2(-1.f);
  // Maps -1..1 to pixels and flips y, as clip space points up and picture rows run down. In a
  // picture 1280 wide, x / w = 0.5 lands at (0.25 + 0.5) * 1280 = 960, and y / w = 1 lands on row
  // 0.
  return vec2((c.x / c.w * 0.5f + 0.5f) * float(shot.width), (0.5f - c.y / c.w * 0.5f) * float(shot.height));
}

void level(const Picture& shot, engine::Runtime& rt) {
  engine::Camera* camera = engine::Camera::main();
  // The aspect ratio comes from the shot itself; any other would shift every projected point
  // sideways from where it was drawn.
  const glm::mat4 viewProj = camera->projection(float(shot.width) / float(shot.height)) * camera->view();
  const engine::SceneObject* truck = rt.findPath(engine::standin::kTruck);
  // The cab, the bed and the bonnet: each where the camera sees it, none of them sky.
  for (const vec3 local : {vec3(0, 2.f, 1.6f), vec3(0, 1.5f, -1.4f), vec3(0.6f, 1.6f, 2.9f)}) {
    const vec2 p = onScreen(viewProj, shot, truck->transformPoint(local));
    // The sky reference is taken from the same column, three pixels below the top edge, so no sky
    // colour has to be written down here.
    const vec3 seen = shot.at(p), sky = shot.at(vec2(p.x, 3.f));
    check(p.x > 0 && p.y > 0 && p.x < float(shot.width) && p.y < float(shot.height),
          "truck point on screen at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    check(distance(seen, sky) > 0.2f, "truck is not sky there: " + show(seen) + " against sky " + show(sky));
  }
  const vec3 top = shot.at(vec2(float(shot.width) / 2.f, 3.f));
  check(top.b > top.r && top.b > 0.5f, "sky along the top: " + show(top));
  const vec3 ground = shot.at(vec2(float(shot.width) * 0.3f, float(shot.height) - 30.f));
  check(distance(ground, top) > 0.2f && ground.g > ground.b, "terrain along the bottom: " + show(ground));
}

// A level of the game's level scene, with its mission briefing over it: the active truck's parts
// where the camera sees them differ from the sky, the ground fills the bottom, the sky the top.
void gameLevel(const Picture& shot) {
  engine::Camera* camera = engine::Camera::main();
  const game::LevelManager* manager = engine::context().runtime().findObjectOfType<game::LevelManager>();
  check(camera && manager, "the level scene has its camera and level manager");
  if (!camera || !manager) return;
  const glm::mat4 viewProj = camera->projection(float(shot.width) / float(shot.height)) * camera->view();
  const engine::SceneObject* level = manager->level.at(std::size_t(manager->levelIndex)).get();
  const engine::SceneObject* truck = level ? level->findChild("Truck" + std::to_string(manager->carIndex + 1)) : nullptr;
  check(truck && truck->activeInHierarchy(), "the chosen truck is out");
  if (!truck) return;
  const vec3 top = shot.at(vec2(float(shot.width) / 2.f, 3.f));
  check(top.b > top.r && top.b > top.g, "sky along the top: " + show(top));
  int seen = 0;
  std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& o) {
    const auto* r = o.getComponent<engine::MeshRenderer>();
    if (r && r->mesh && o.activeInHierarchy()) {
      const vec3 centre = o.transformPoint((r->mesh->boundsMin() + r->mesh->boundsMax()) * 0.5f);
      const vec2 p = onScreen(viewProj, shot, centre);
      if (p.x > 0 && p.y > 0 && p.x < float(shot.width) && p.y < float(shot.height)) {
        // Against the sky above it and the ground beside it, clear of the truck.
        const vec3 there = shot.at(p), sky = shot.at(vec2(p.x, 3.f));
        const vec3 beside = shot.at(vec2(p.x < float(shot.width) / 2.f ? p.x - 250.f : p.x + 250.f, p.y));
        check(distance(there, sky) > 0.1f && distance(there, beside) > 0.06f,
              o.name() + " drawn at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ": " + show(there) +
                  " against sky " + show(sky) + " and ground " + show(beside));
        ++seen;
      }
    }
    for (const engine::SceneObject* child : o.children()) visit(*child);
  };
  visit(*truck);
  check(seen >= 3, std::to_string(seen) + " parts of the truck on screen");
  const vec3 ground = shot.at(vec2(float(shot.width) * 0.3f, float(shot.height) - 30.f));
  check(distance(ground, top) > 0.1f && ground.g > ground.b, "terrain along the bottom: " + show(ground));

  // The sun throws the truck's shadow on the flat, even ground of the start: of the ground
  // round the truck that the camera sees past it, some is much darker than the most.
  const engine::Light* sun = engine::Light::main();
  check(sun && sun->shadows && sun->direction().y < -0.1f, "a sun that casts shadows from above");
  vec3 lo(1e9f), hi(-1e9f);  // the truck's box in its own space
  std::function<void(const engine::SceneObject&)> bounds = [&](const engine::SceneObject& o) {
    if (const auto* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh && o.activeInHierarchy())
      for (const vec3 corner : {r->mesh->boundsMin(), r->mesh->boundsMax()}) {
        const vec3 q = truck->inverseTransformPoint(o.transformPoint(corner));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
    for (const engine::SceneObject* child : o.children()) bounds(*child);
  };
  bounds(*truck);
  // Whether the segment from a to b (world) passes through the truck's box grown by `grow` metres.
  const auto blocked = [&](vec3 a, vec3 b, float grow) {
    const vec3 la = truck->inverseTransformPoint(a), dir = truck->inverseTransformPoint(b) - la;
    float t0 = 0.f, t1 = 1.f;
    for (int k = 0; k < 3; ++k) {
      if (std::abs(dir[k]) < 1e-6f) {
        if (la[k] < lo[k] - grow || la[k] > hi[k] + grow) return false;
        continue;
      }
      float u = (lo[k] - grow - la[k]) / dir[k], v = (hi[k] + grow - la[k]) / dir[k];
      if (u > v) std::swap(u, v);
      t0 = std::max(t0, u);
      t1 = std::min(t1, v);
    }
    return t0 < t1;
  };
  const vec3 eye = camera->gameObject().position();
  std::vector<float> brightness;
  for (float x = -6.f; x <= 6.f; x += 0.1f)
    for (float z = -6.f; z <= 6.f; z += 0.1f) {
      const vec3 g(truck->position().x + x, 0.05f, truck->position().z + z);
      const vec2 at = onScreen(viewProj, shot, g);
      if (at.x < 0 || at.y < 0 || at.x >= float(shot.width) || at.y >= float(shot.height) || blocked(eye, g, 0.02f))
        continue;
      const vec3 c = shot.at(at);
      brightness.push_back(c.r + c.g + c.b);
    }
  std::sort(brightness.begin(), brightness.end());
  check(brightness.size() >= 100, std::to_string(brightness.size()) + " ground points seen round the truck");
  if (brightness.size() >= 100) {
    const float most = brightness[brightness.size() / 2];
    const auto dark = std::count_if(brightness.begin(), brightness.end(), [&](float b) { return b < 0.6f * most; });
    check(dark >= 8, "the truck's shadow on the ground: " + std::to_string(dark) + " points under 60 % of the " +
                         std::to_string(most) + " most are");
  }
}

// Every button the game's menu shows with a plain colour is drawn in that colour, as tinted.
void buttons(const Picture& shot, const engine::ScreenMapping& map) {
  int checked = 0;
  const std::vector<engine::Widget*> drawn = engine::visibleWidgets();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const engine::SceneObject& o = drawn[i]->gameObject();
    const engine::Button* b = o.getComponent<engine::Button>();
    const engine::Image* image = o.getComponent<engine::Image>();
    if (!b || !b->enabled() || !image || !image->enabled() || image->sprite || image->color.a < 1.f) continue;
    const engine::Rect r = drawn[i]->rect();
    const vec2 probe(r.min.x + 6.f, r.min.y + 6.f);  // a corner, clear of a centred label
    const auto covered = [&] {
      for (std::size_t j = i + 1; j < drawn.size(); ++j)
        if (drawn[j]->rect().contains(probe) && !drawn[j]->gameObject().getComponent<engine::Text>()) return true;
      return false;
    };
    if (!engine::screenRect().contains(probe) || covered()) continue;
    const vec3 want = vec3(image->color * b->tint());
    const vec3 seen = shot.at(map.toWindow(probe));
    check(distance(seen, want) < 0.06f, engine::context().runtime().pathOf(o) + " drawn in its rect: " + show(seen) +
                                            ", want " + show(want));
    const vec2 outside(r.min.x - 6.f, r.center().y);
    if (engine::screenRect().contains(outside) && !engine::buttonAt(outside))
      check(distance(shot.at(map.toWindow(outside)), want) > 0.03f,
            engine::context().runtime().pathOf(o) + " ends at its rect: " + show(shot.at(map.toWindow(outside))) + " beside it");
    ++checked;
  }
  check(checked >= 3, std::to_string(checked) + " buttons checked");
}

}  // namespace

// A window of another shape than the reference screen: the bands beside the laid-out screen
// are dimmed like the screen itself under a full-screen panel (the level's mission briefing).
void letterbox(const Picture& shot, const engine::ScreenMapping& map) {
  check(map.offset.y >= 40.f, "the window is taller than 16:9 (" + std::to_string(int(map.offset.y)) + " px bands)");
  // Averages a strip 20 pixels high over the middle 40 % of the width, so single details weigh
  // little. n grows with each sample, and the max keeps the division valid if there were none.
  const auto average = [&](float top) {
    vec3 sum(0.f);
    int n = 0;
    for (float y = top; y < top + 20.f; y += 4.f)
      for (float x = float(shot.width) * 0.3f; x < float(shot.width) * 0.7f; x += 8.f, ++n) sum += shot.at({x, y});
    return sum / float(std::max(n, 1));
  };
  // The strips cover rows 10 to 30 of the band and the same rows below the screen's upper edge.
  // The band of at least 40 pixels asked for above keeps the first strip off the screen.
  const vec3 band = average(10.f), inside = average(map.offset.y + 10.f);
  // A Euclidean length this time, unlike distance: 0.12 allows about 0.07 in each channel when all
  // three differ alike.
  const float difference = glm::length(band - inside);
  check(difference < 0.12f, "the band above the screen is dimmed like the sky below it (" + std::to_string(difference) + ")");
}

int main(int argc, char** argv) {
  const std::string kind = argc >= 3 ? argv[2] : "";
  if (!((argc == 3 && (kind == "menu" || kind == "level" || kind == "letterbox")) || (argc == 4 && kind == "scene0") ||
        (argc == 5 && kind == "scene1"))) {
    std::cerr << "usage: render_screenshot_check SHOT.png menu|level|letterbox|scene0 FRAMES|scene1 FRAMES LEVEL\n";
    return 2;
  }
  Picture shot;
  int channels = 0;
  unsigned char* data = stbi_load(argv[1], &shot.width, &shot.height, &channels, 3);
  if (!data) {
    std::cerr << "render_screenshot_check: cannot read " << argv[1] << '\n';
    return 1;
  }
  shot.rgb.assign(data, data + std::size_t(shot.width) * std::size_t(shot.height) * 3);
  stbi_image_free(data);
  std::cout << argv[1] << ": " << shot.width << "x" << shot.height << '\n';

  const engine::ScreenMapping map = engine::ScreenMapping::fit(vec2(float(shot.width), float(shot.height)));
  notBlank(shot, kind == "scene0" ? 8 : 40);  // the game's menu is flat colours; the rest is 3D
  if (kind == "letterbox") {
    letterbox(shot, map);
    std::cout << (failures ? "screenshot does not match its scene\n" : "screenshot matches its scene\n");
    return failures ? 1 : 0;
  }
  if (kind == "scene0" || kind == "scene1") {
    // The game's scene played as the window played it.
    app::LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    const engine::test::ScratchFolder data;  // the progress of this run only, gone with it
    options.dataDir = data.path();
    app::GameHost host(options);
    host.setWaitForLoads(true);
    if (kind == "scene1") {
      game::save::setLevel(std::atoi(argv[4]));
      game::save::setCurrentSelectedCar(0);
    }
    host.loadScene(kind == "scene0" ? 0 : 1);
    for (int i = 0, frames = std::max(1, std::atoi(argv[3])); i < frames; ++i) host.frame(1.f / 60.f);
    if (kind == "scene0") buttons(shot, map);
    else gameLevel(shot);
    std::cout << (failures ? "screenshot does not match its scene\n" : "screenshot matches its scene\n");
    return failures ? 1 : 0;
  }
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  ctx.setContentRoot(SR_CONTENT_DIR);
  engine::Mesh::registerBuiltins();
  engine::registerUiTypes();
  engine::registerRenderTypes();
  engine::registerStandInTypes();
  engine::registerModelMeshes();
  if (kind == "menu") {
    engine::buildStandInMenu(rt);
    rt.frame(1.f / 60);
    menu(shot, rt, map);
  } else {
    engine::buildStandInLevel(rt);
    rt.frame(1.f / 60);
    level(shot, rt);
  }
  std::cout << (failures ? "screenshot does not match its scene\n" : "screenshot matches its scene\n");
  return failures ? 1 : 0;
}
