#include "tools/standin/StandInScene.h"

#include <cmath>

#include "engine/core/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

std::shared_ptr<Sprite> sprite(const std::string& name) {
  try {
    return Assets::load<Sprite>(name);
  } catch (const std::exception&) {
    return nullptr;  // an icon that is not there leaves a plain coloured rect
  }
}

SceneObject& widget(Runtime& rt, const std::string& name, SceneObject* parent, vec2 anchor, vec2 pivot, vec2 position,
                    vec2 size) {
  SceneObject& o = rt.createObject(name, parent);
  auto& w = o.addComponent<Widget>();
  w.anchor = anchor;
  w.pivot = pivot;
  w.position = position;
  w.size = size;
  return o;
}

Text& label(Runtime& rt, SceneObject& parent, const std::string& text, float size,
            TextAlignment alignment = TextAlignment::Center) {
  SceneObject& o = widget(rt, "Text", &parent, vec2(0.5f), vec2(0.5f), vec2(0.f), Widget::rectOf(&parent).size);
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = alignment;
  return t;
}

Button& button(Runtime& rt, const std::string& name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size,
               vec4 color, std::shared_ptr<Sprite> icon, SceneObject& target, int argument) {
  SceneObject& o = widget(rt, name, &parent, anchor, vec2(0.5f), position, size);
  auto& image = o.addComponent<Image>();
  image.color = color;
  image.sprite = std::move(icon);
  auto& b = o.addComponent<Button>();
  b.target = &target;
  b.method = "Pressed";
  b.argument = argument;
  return b;
}

SceneObject& prop(Runtime& rt, const std::string& mesh, SceneObject* parent, vec3 position, float yaw = 0.f,
                  float scale = 1.f) {
  SceneObject& o = rt.createObject(mesh.substr(mesh.find('/') + 1), parent);
  o.setLocalPosition(position);
  o.setLocalEulerAngles(vec3(0.f, yaw, 0.f));
  o.setLocalScale(vec3(scale));
  o.addComponent<MeshRenderer>().mesh = Assets::load<Mesh>(mesh);
  return o;
}

void sun(Runtime& rt) {
  SceneObject& o = rt.createObject("Sun");
  o.setEulerAngles(vec3(48.f, 35.f, 0.f));
  o.addComponent<Light>();
}

}  // namespace

void StandInMenuActions::Pressed(int button) {
  lastPressed = button;
  ++presses;
  events::record("log", {{"text", "stand-in menu button " + std::to_string(button)}});
}

void StandInMenuActions::reflect(TypeBuilder<StandInMenuActions>& t) {
  t.field("lastPressed", &StandInMenuActions::lastPressed).field("presses", &StandInMenuActions::presses);
  t.method("Pressed", &StandInMenuActions::Pressed);
}

void registerStandInTypes() { TypeRegistry::add<StandInMenuActions>(); }

void buildStandInMenu(Runtime& rt) {
  SceneObject& camera = rt.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.setPosition(vec3(-4.5f, 2.6f, -8.5f));
  camera.setEulerAngles(vec3(8.f, 28.f, 0.f));
  camera.addComponent<Camera>();
  sun(rt);
  SceneObject& ground = prop(rt, "builtin/plane", nullptr, vec3(0.f), 0.f, 1.f);
  ground.setName("Ground");
  ground.setLocalScale(vec3(200.f, 1.f, 200.f));
  ground.getComponent<MeshRenderer>()->material().color = vec4(0.5f, 0.47f, 0.38f, 1.f);
  prop(rt, "models/truck", nullptr, vec3(0.f), 150.f).setName("Showcase Truck");
  prop(rt, "models/barracks", nullptr, vec3(6.f, 0.f, 14.f), -20.f);
  prop(rt, "models/tent", nullptr, vec3(-7.f, 0.f, 12.f), 15.f);

  SceneObject& actions = rt.createObject("Menu Actions");
  actions.addComponent<StandInMenuActions>();
  SceneObject& canvas = rt.createObject("Canvas");
  SceneObject& menu = widget(rt, "Menu", &canvas, vec2(0.f, 0.5f), vec2(0.f, 0.5f), vec2(60.f, 0.f), vec2(380.f, 500.f));
  menu.addComponent<Panel>().color = vec4(0.07f, 0.09f, 0.07f, 0.82f);
  SceneObject& title = widget(rt, "Title", &menu, vec2(0.5f, 0.f), vec2(0.5f, 0.f), vec2(0.f, 24.f), vec2(340.f, 70.f));
  label(rt, title, "SUPPLY RUN", 46.f).color = vec4(0.95f, 0.86f, 0.45f, 1.f);
  const struct {
    const char* name;
    const char* text;
    vec4 color;
    float y;
  } rows[] = {{"Play", "PLAY", {0.30f, 0.62f, 0.25f, 1.f}, 150.f},
              {"Garage", "GARAGE", {0.86f, 0.52f, 0.12f, 1.f}, 250.f},
              {"Exit", "EXIT", {0.78f, 0.2f, 0.16f, 1.f}, 350.f}};
  int n = 1;
  for (const auto& r : rows) {
    Button& b = button(rt, r.name, menu, vec2(0.5f, 0.f), vec2(0.f, r.y), vec2(300.f, 76.f), r.color, nullptr, actions, n++);
    label(rt, b.gameObject(), r.text, 34.f);
  }
  Button& locked = button(rt, "Locked", menu, vec2(0.5f, 0.f), vec2(0.f, 440.f), vec2(300.f, 60.f),
                          vec4(0.25f, 0.45f, 0.85f, 1.f), nullptr, actions, 4);
  locked.pressable = false;
  SceneObject& lockIcon = widget(rt, "Lock", &locked.gameObject(), vec2(0.f, 0.5f), vec2(0.f, 0.5f), vec2(12.f, 0.f), vec2(44.f));
  lockIcon.addComponent<Image>().sprite = sprite("sprites/lock.png");
  label(rt, locked.gameObject(), "LEVEL 12", 28.f);

  // Settings along the top right, and a loading bar and radial gauge along the bottom.
  const char* icons[] = {"sprites/sound_on.png", "sprites/music_on.png", "sprites/control_wheel.png"};
  for (int i = 0; i < 3; ++i)
    button(rt, std::string("Setting") + std::to_string(i + 1), canvas, vec2(1.f, 0.f),
           vec2(-60.f - 100.f * float(i), 60.f), vec2(80.f), vec4(1.f), sprite(icons[i]), actions, 10 + i);
  SceneObject& bar = widget(rt, "Progress", &canvas, vec2(0.5f, 1.f), vec2(0.5f, 1.f), vec2(160.f, -40.f), vec2(600.f, 24.f));
  bar.addComponent<Slider>().setValue(0.65f);
  SceneObject& gauge = widget(rt, "Gauge", &canvas, vec2(1.f, 1.f), vec2(1.f, 1.f), vec2(-40.f, -90.f), vec2(110.f));
  auto& radial = gauge.addComponent<Image>();
  radial.sprite = sprite("sprites/star.png");
  radial.fillMethod = FillMethod::Radial;
  radial.setFillAmount(0.7f);
}

void buildStandInLevel(Runtime& rt, int props) {
  constexpr float kSize = 400.f;
  auto field = HeightField::fromDescription(R"({"resolution": 129, "size": [400, 400], "amplitude": 26,
      "frequency": 0.011, "octaves": 4, "seed": 5, "base": -4,
      "flats": [{"center": [250, 260], "radius": 26, "falloff": 14, "height": 1}],
      "paths": [{"points": [[40, 0, 30], [120, 1, 110], [200, 1, 190], [250, 1, 260], [330, 2, 360]],
                 "width": 9, "falloff": 9}]})",
                                            "stand-in terrain");
  SceneObject& ground = rt.createObject("Terrain");
  ground.setTag("Terrain");
  ground.addComponent<Terrain>().heightField = field;
  const auto groundAt = [&](float x, float z) { return vec3(x, field->heightAt(x, z), z); };
  sun(rt);

  // The truck on the road, heading up it, with its load on the bed.
  const vec3 road0 = groundAt(120.f, 110.f), road1 = groundAt(200.f, 190.f);
  const vec3 heading = glm::normalize(road1 - road0);
  const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
  const vec3 truckAt = groundAt(150.f, 140.f);
  SceneObject& truck = prop(rt, "models/truck", nullptr, truckAt, yaw);
  truck.setName(standin::kTruck);
  truck.setTag("PlayerCar");
  for (int i = 0; i < 6; ++i)
    prop(rt, i % 2 ? "models/barrel" : "models/crate", &truck,
         vec3(i % 2 ? 0.5f : -0.5f, 1.43f, -0.4f - 0.9f * float(i / 2) - (i % 2 ? 0.2f : 0.f)))
        .setTag("Assests");

  SceneObject& camera = rt.createObject("Main Camera");
  camera.setTag("MainCamera");
  const vec3 eye = truckAt - heading * 13.f + vec3(0.f, 5.5f, 0.f) + glm::cross(kUp, heading) * 3.f;
  camera.setPosition(eye);
  camera.setRotation(glm::quatLookAtLH(glm::normalize(truckAt + vec3(0.f, 1.5f, 0.f) - eye), kUp));
  camera.addComponent<Camera>().farClip = 500.f;

  // The camp at the end of the road, markers along it, animals beside it, a wood over the hills.
  SceneObject& camp = rt.createObject("Camp");
  for (int i = 0; i < 3; ++i) prop(rt, "models/tent", &camp, groundAt(232.f + 12.f * float(i), 278.f), 180.f);
  prop(rt, "models/barracks", &camp, groundAt(265.f, 245.f), 90.f);
  for (int i = 0; i < 5; ++i) prop(rt, "models/sandbags", &camp, groundAt(228.f + 2.f * float(i), 248.f), 90.f);
  prop(rt, "models/gate", &camp, groundAt(238.f, 243.f), yaw + 90.f);
  for (int i = 0; i < 8; ++i) {
    const float t = float(i) / 8.f;
    const vec3 p = glm::mix(road0, road1, t) + glm::cross(kUp, heading) * 6.f;
    prop(rt, "models/marker", nullptr, groundAt(p.x, p.z));
  }
  SceneObject& herd = rt.createObject("Herd");
  for (int i = 0; i < 7; ++i) {
    const vec3 p = truckAt + heading * (26.f + 3.f * float(i % 3)) + glm::cross(kUp, heading) * (-9.f - 2.5f * float(i));
    prop(rt, "models/animal", &herd, groundAt(p.x, p.z), float(i * 47 % 360)).setTag("Animals");
  }
  // Its own generator, so building the scene leaves the game's random picks alone.
  std::uint32_t state = 11;
  const auto random = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
  };
  SceneObject& wood = rt.createObject("Wood");
  for (int i = 0; i < props; ++i) {
    const float x = random(0.f, kSize), z = random(0.f, kSize);
    // Keep the road and the camp clear.
    if (std::abs((x - 40.f) * 0.707f - (z - 30.f) * 0.707f) < 14.f || glm::distance(vec2(x, z), vec2(250.f, 260.f)) < 40.f)
      continue;
    prop(rt, i % 4 ? "models/tree" : "models/rock", &wood, groundAt(x, z), random(0.f, 360.f),
         random(0.8f, 1.4f));
  }

  // The in-game screen: the countdown, the pause button, the parking gauge, wheel and pedals.
  SceneObject& canvas = rt.createObject("Canvas");
  SceneObject& timer = widget(rt, "Timer", &canvas, vec2(0.5f, 0.f), vec2(0.5f, 0.f), vec2(0.f, 16.f), vec2(220.f, 56.f));
  timer.addComponent<Panel>();
  label(rt, timer, "02:45", 38.f);
  SceneObject& actions = rt.createObject("Level Actions");
  actions.addComponent<StandInMenuActions>();
  button(rt, "Pause", canvas, vec2(1.f, 0.f), vec2(-56.f, 56.f), vec2(76.f), vec4(1.f), sprite("sprites/pause.png"), actions, 1);
  SceneObject& wheel = widget(rt, "Steering Wheel", &canvas, vec2(0.f, 1.f), vec2(0.5f), vec2(150.f, -150.f), vec2(210.f));
  wheel.addComponent<Image>().sprite = sprite("sprites/steering_wheel.png");
  SceneObject& parking = widget(rt, "ParkingImage", &canvas, vec2(0.f, 0.f), vec2(0.f, 0.f), vec2(24.f, 24.f), vec2(90.f));
  auto& fill = parking.addComponent<Image>();
  fill.color = vec4(0.3f, 0.85f, 0.3f, 1.f);
  fill.fillMethod = FillMethod::Radial;
  fill.setFillAmount(0.4f);
  button(rt, "Brake", canvas, vec2(1.f, 1.f), vec2(-250.f, -95.f), vec2(110.f, 130.f), vec4(1.f), sprite("sprites/pedal_brake.png"),
         actions, 2);
  button(rt, "Accelerator", canvas, vec2(1.f, 1.f), vec2(-100.f, -110.f), vec2(100.f, 170.f), vec4(1.f),
         sprite("sprites/pedal_gas.png"), actions, 3);
}

}  // namespace engine
