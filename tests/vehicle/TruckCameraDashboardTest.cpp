// The follow camera's views, the dashboard's press hook and the truck's own sounds.
#include "TestTrack.h"
#include "engine/audio/AudioSource.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"

namespace {

using test::json;


class Cockpit : public test::TestTrack {
 protected:
  std::size_t children(const char* path) { return send({{"cmd", "object"}, {"path", path}})["children"].size(); }
};

TEST_F(Cockpit, CameraCyclesChaseHoodWheelFixed) {
  seconds(0.5);
  struct Step {
    const char* mode;
    std::size_t hood, wheel;  // children of each mount
  };
  const Step cycle[] = {{"hood", 1, 0}, {"wheel", 0, 1}, {"fixed", 0, 0}, {"chase", 0, 0}, {"hood", 1, 0}};
  EXPECT_EQ(send({{"cmd", "camera"}})["mode"], "chase");
  for (const Step& s : cycle) {
    EXPECT_EQ(send({{"cmd", "camera"}, {"change", true}})["mode"], s.mode);
    seconds(0.1);
    EXPECT_EQ(children("Truck/HoodCameraMount"), s.hood) << s.mode;
    EXPECT_EQ(children("Truck/WheelCameraMount"), s.wheel) << s.mode;
  }
}

TEST_F(Cockpit, TheChaseCameraFollowsAndADisabledOneStays) {
  seconds(0.5);
  drive(1, 0, 0);
  seconds(5);
  engine::SceneObject* cam = host_->runtime().find("Main Camera");
  ASSERT_NE(cam, nullptr);
  const engine::vec3 truck = position("Truck");
  EXPECT_LT(glm::length(cam->position() - truck), 16) << "it keeps up";
  EXPECT_LT(cam->position().z, truck.z) << "from behind";
  send({{"cmd", "set"}, {"path", "Main Camera"}, {"component", "FollowCamera"}, {"field", "enabled"}, {"value", false}});
  const engine::vec3 parked = cam->position();
  seconds(2);
  EXPECT_LT(glm::length(cam->position() - parked), 1e-4f);
  EXPECT_EQ(send({{"cmd", "camera"}, {"change", true}})["mode"], "chase") << "no enabled follow camera, no change";
}

TEST_F(Cockpit, EveryDashboardPressStartsThePlayAndDropsTheStartButton) {
  auto& gm = host_->runtime().createObject("Game_Manager").addComponent<game::GameManager>();
  const char* buttons[] = {"aid", "lights", "left", "right", "hazard", "gear", "start"};
  for (const char* b : buttons) {
    gm.isGame = false;
    send({{"cmd", "dashboard"}, {"button", b}});
    EXPECT_TRUE(gm.isGame) << b;
    EXPECT_EQ(send({{"cmd", "object"}, {"path", "Dashboard/StartButton"}})["active"], false) << b;
  }
  EXPECT_EQ(send({{"cmd", "vehicle"}})["motor"], "off") << "start toggled the running motor";
  EXPECT_EQ(get("Truck", "VehicleController", "tractionControl"), true);
  EXPECT_EQ(get("Dashboard", "Dashboard", "hazard"), true);
  // The truck's light controller switched its lamps: left, then right, then the hazard lights.
  EXPECT_EQ(get("Truck", "LightController", "isLightOn"), true);
  EXPECT_EQ(get("Truck", "LightController", "indicatorState"), 2) << "hazard lights";
}

TEST_F(Cockpit, TheTrucksSoundsFollowItAndGoQuietWhenSwitchedOff) {
  engine::SceneObject* all = host_->runtime().findPath("Truck/All Audio Sources");
  ASSERT_NE(all, nullptr);
  ASSERT_GE(all->childCount(), std::size_t(game::kTruckSoundCount));
  seconds(1);
  auto playing = [&] {
    int n = 0;
    for (std::size_t i = 0; i < 7; ++i) n += all->child(i)->getComponent<engine::AudioSource>()->isPlaying() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(playing(), 7);
  auto volume = [&](int i) { return all->child(std::size_t(i))->getComponent<engine::AudioSource>()->volume(); };
  EXPECT_GT(volume(0), 0.3f) << "idle";
  EXPECT_LT(volume(6), 0.05f) << "no beeper going forward";
  send({{"cmd", "dashboard"}, {"button", "gear"}});
  drive(1, 0, 0);
  seconds(2);
  EXPECT_GT(volume(1), 0.2f) << "engine under load";
  EXPECT_GT(volume(6), 0.8f) << "reverse beeper";
  for (std::size_t i = 0; i < 7; ++i) all->child(i)->setActive(false);
  seconds(0.2);
  EXPECT_EQ(playing(), 0);
}

}  // namespace
