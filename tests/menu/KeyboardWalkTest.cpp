// The menus and the level without a pointer: the keyboard's arrows, Tab, Enter and Escape and a
// controller's D-pad, stick, A and B, through the driver's key and pad requests, as a player
// with no mouse plays.
#include "MenuDriver.h"

namespace test {
namespace {

constexpr const char* kLevelsRow = "Canvas/LevelSelectionPanel/Levels/Level";

class KeyboardWalk : public MenuDriver {
 protected:
  void key(const std::string& name, int frames = 2) {
    send({{"cmd", "key"}, {"name", name}});
    step(frames);
  }
  void pad(const std::string& button, int frames = 2) {
    send({{"cmd", "pad"}, {"button", button}});
    step(frames);
  }
  void stick(float x, float y) {
    send({{"cmd", "pad"}, {"axis", "leftx"}, {"value", x}});
    send({{"cmd", "pad"}, {"axis", "lefty"}, {"value", y}});
    step(2);
  }
  std::string focused() {
    const json path = send({{"cmd", "focus"}})["path"];
    return path.is_string() ? path.get<std::string>() : "";
  }
  // Frames until the focus is on that button (panels slide in, scenes load).
  void waitForFocus(const std::string& path, int frames = 600) {
    for (int i = 0; i < frames && focused() != path; ++i) step();
    ASSERT_EQ(focused(), path);
  }
  void waitForScene(int index) {
    for (int i = 0; i < 900 && send({{"cmd", "scene"}})["scene"] != index; ++i) step();
    ASSERT_EQ(send({{"cmd", "scene"}})["scene"], index);
  }
  // An advertisement between the menu and the level: Escape closes it once it may be closed.
  bool adShowing() { return object("AdService/Interstitial").value("activeInHierarchy", false); }
  void closeAd() {
    for (int i = 0; i < 900 && adShowing(); ++i) key("escape", 1);
    ASSERT_FALSE(adShowing());
  }
  void TearDown() override {
    send({{"cmd", "pad"}, {"axis", "leftx"}, {"value", 0}});
    send({{"cmd", "pad"}, {"axis", "lefty"}, {"value", 0}});
    MenuDriver::TearDown();
  }
};

// Menu → garage → buy → level selection → level → start → pause → home, keys only.
TEST_F(KeyboardWalk, TheWholeLoopWithKeysAlone) {
  setInt("Cash", kPrices[1] + 100);
  startMenu();
  waitForFocus("Canvas/MainMenuPanel/PlayButton");  // the panel's first button
  EXPECT_FALSE(send({{"cmd", "focus"}})["ring"]) << "no ring before a key is used";
  key("enter");
  ASSERT_TRUE(active(kGarage));
  waitForFocus(std::string(kGarage) + "/PreviousButton");
  key("right");
  EXPECT_EQ(focused(), std::string(kGarage) + "/NextButton");
  EXPECT_TRUE(send({{"cmd", "focus"}})["ring"]);
  key("enter");
  ASSERT_TRUE(active(kCars[1]));
  EXPECT_EQ(focused(), std::string(kGarage) + "/NextButton") << "browsing keeps the focus where it is";
  key("down");
  ASSERT_EQ(focused(), std::string(kGarage) + "/BuyButton");
  key("enter");
  EXPECT_EQ(prefInt("Desert Hauler"), 1);
  EXPECT_EQ(prefInt("Cash"), 100);
  waitForFocus(std::string(kGarage) + "/PlayButton");  // the buy button went; play took its place
  key("enter");
  ASSERT_TRUE(active("Canvas/LevelSelectionPanel"));
  EXPECT_EQ(prefInt("currentSelectedCar"), 1);
  waitForFocus(std::string(kLevelsRow) + "1");
  key("enter");
  EXPECT_EQ(prefInt("Level"), 1);
  waitForScene(1);
  EXPECT_EQ(focused(), "AdService/Interstitial/Get") << "the advertisement covers the level";
  closeAd();

  // The mission, the choice of controls, then the dashboard's own keys.
  waitForFocus("Canvas/IntroductionPanel/OkButton");
  key("enter");
  waitForFocus("Canvas/ControlsPanel/WheelButton");
  EXPECT_TRUE(active("Canvas/ControlsPanel/KeyList"));
  key("enter");
  for (int i = 0; i < 300 && !active("Canvas/GamePlayPanel"); ++i) step();
  ASSERT_TRUE(active("Canvas/GamePlayPanel/Dashboard/StartButton"));
  EXPECT_EQ(focused(), "") << "the dashboard's buttons have keys of their own; arrows drive";
  key("i");
  EXPECT_FALSE(active("Canvas/GamePlayPanel/Dashboard/StartButton")) << "the motor's key pressed start";
  EXPECT_TRUE(get("Game_Manager", "GameManager", "isGame").get<bool>());
  key("p");
  ASSERT_TRUE(active("Canvas/PausePanel"));
  EXPECT_FALSE(get("Game_Manager", "GameManager", "isGame").get<bool>());
  closeAd();
  waitForFocus("Canvas/PausePanel/RestartButton");
  key("right");
  EXPECT_EQ(focused(), "Canvas/PausePanel/ResumeButton");
  key("tab");
  EXPECT_EQ(focused(), "Canvas/PausePanel/HomeButton");
  key("enter");
  waitForScene(0);
  waitForFocus("Canvas/MainMenuPanel/PlayButton");
}

// Every dashboard key presses its own button while the dashboard shows, and none while paused.
TEST_F(KeyboardWalk, DashboardKeysPressTheirButtonsOnlyWhileTheyShow) {
  setInt("Level", 1);
  send({{"cmd", "load"}, {"scene", 1}});
  const std::string dash = "Canvas/GamePlayPanel/Dashboard";
  for (const char* button : {"Canvas/IntroductionPanel/OkButton", "Canvas/ControlsPanel/ButtonsButton"}) {
    for (int i = 0; i < 120 && !press(button); ++i) step();
  }
  for (int i = 0; i < 300 && !active("Canvas/GamePlayPanel"); ++i) step();
  key("i");
  std::string truck;  // the light controller of the truck in play
  const json found = send({{"cmd", "find"}, {"component", "LightController"}});
  for (const json& path : found["paths"])
    if (truck.empty() && active(path)) truck = path;
  ASSERT_FALSE(truck.empty());
  struct Case {
    const char* key;
    std::string path;
    const char* component;
    const char* field;
  };
  for (const Case& c : {Case{"l", dash, "Dashboard", "headlights"}, Case{"t", dash, "Dashboard", "tractionControl"},
                        Case{"q", truck, "LightController", "indicatorState"},
                        Case{"pad.rightshoulder", truck, "LightController", "indicatorState"},
                        Case{"x", truck, "LightController", "indicatorState"}}) {
    const json before = get(c.path, c.component, c.field);
    const std::string name = c.key;
    if (name.rfind("pad.", 0) == 0) pad(name.substr(4));
    else key(name);
    EXPECT_NE(get(c.path, c.component, c.field), before) << c.key << " → " << c.field;
  }
  pad("start");
  ASSERT_TRUE(active("Canvas/PausePanel")) << "the controller's start pauses";
  for (int i = 0; i < 900 && adShowing(); ++i) pad("b", 1);
  const bool lamps = get(dash, "Dashboard", "headlights");
  key("l");
  EXPECT_EQ(get(dash, "Dashboard", "headlights").get<bool>(), lamps) << "a hidden dashboard takes no keys";
  key("escape");
  EXPECT_FALSE(active("Canvas/PausePanel")) << "Escape resumes";
  EXPECT_TRUE(active("Canvas/GamePlayPanel"));
}

// A controller alone: the D-pad and the stick move, A presses, B is the back key, and left and
// right on the level row step the carousel with the focus.
TEST_F(KeyboardWalk, ControllerWalksTheMenuAndTheLevelRow) {
  for (int level = 0; level < 4; ++level) setInt("level" + std::to_string(level), 1);
  startMenu();
  waitForFocus("Canvas/MainMenuPanel/PlayButton");
  pad("dpdown");
  EXPECT_EQ(focused(), "Canvas/MainMenuPanel/RateButton");
  stick(0.9f, 0.f);
  stick(1.f, 0.f);  // still held: one push is one move
  EXPECT_EQ(focused(), "Canvas/MainMenuPanel/SettingsButton");
  stick(0.f, 0.f);
  stick(-0.9f, 0.f);
  EXPECT_EQ(focused(), "Canvas/MainMenuPanel/RateButton");
  stick(0.f, -0.9f);
  EXPECT_EQ(focused(), "Canvas/MainMenuPanel/PlayButton");
  stick(0.f, 0.f);
  pad("b");
  EXPECT_TRUE(active("Canvas/ExitPanel")) << "B is the back key";
  waitForFocus("Canvas/ExitPanel/YesButton");
  pad("dpright");
  ASSERT_EQ(focused(), "Canvas/ExitPanel/NoButton");
  pad("a");
  EXPECT_FALSE(active("Canvas/ExitPanel"));

  waitForFocus("Canvas/MainMenuPanel/PlayButton");
  pad("a");
  waitForFocus(std::string(kGarage) + "/PreviousButton");
  for (int i = 0; i < 10 && focused() != std::string(kGarage) + "/PlayButton"; ++i) pad("dpdown");
  ASSERT_EQ(focused(), std::string(kGarage) + "/PlayButton");
  pad("a");
  ASSERT_TRUE(active("Canvas/LevelSelectionPanel"));
  const std::string first = (step(120), focused());
  ASSERT_EQ(first.rfind(kLevelsRow, 0), 0u) << first;
  const int at = std::stoi(first.substr(std::string(kLevelsRow).size()));
  EXPECT_NEAR(get("Main Camera", "Carousel", "scrollPosition").get<float>(),
              float(at - 1) * get("Main Camera", "Carousel", "step").get<float>(), 1e-3f)
      << "the row opens with the focus on its middle slide";
  pad("dpright", 120);
  EXPECT_EQ(focused(), kLevelsRow + std::to_string(at + 1));
  EXPECT_NEAR(get("Main Camera", "Carousel", "scrollPosition").get<float>(),
              float(at) * get("Main Camera", "Carousel", "step").get<float>(), 1e-3f)
      << "the focused slide sits in the middle";
  pad("dpleft", 120);
  EXPECT_EQ(focused(), kLevelsRow + std::to_string(at));
}

}  // namespace
}  // namespace test
