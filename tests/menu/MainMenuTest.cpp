// The menu scene's start, settings, back key, loading bar and web links, played through the
// driver as a player would.
#include "MenuDriver.h"
#include "game/foundations/BuildSettings.h"

namespace test {
namespace {

constexpr const char* kOn = "sprites/sound_on.png";
constexpr const char* kOff = "sprites/sound_off.png";
constexpr const char* kSteering = "sprites/control_wheel.png";
constexpr const char* kTilt = "sprites/control_tilt.png";
constexpr const char* kButtons = "sprites/control_buttons.png";
constexpr const char* kLevelButtons = "Canvas/LevelSelectionPanel/Levels/Level";  // + level number

class MenuStart : public MenuDriver {
 protected:
  // Reads the event list and so empties it: a second call counts from zero, and other sound events
  // must be checked before this one.
  int clicks() {
    int n = 0;
    for (const json& e : eventsOf(events(), "sound")) n += e["clip"] == "audio/click.wav";
    return n;
  }
};

TEST_F(MenuStart, FreshStoreShowsNoCashOnlyTheFirstTruckAndNoOpenListButton) {
  startMenu();
  EXPECT_EQ(menuText("Canvas/CashText"), "0");
  EXPECT_EQ(prefInt("noOfunlocklevels"), 0);
  EXPECT_TRUE(ui(std::string(kLevelButtons) + "1")["pressable"]);  // level 1 stands outside the list
  for (int level = 2; level <= 12; ++level)
    EXPECT_FALSE(ui(kLevelButtons + std::to_string(level))["pressable"]) << "level " << level;
  openGarage();
  EXPECT_TRUE(active(kCars[0]));
  EXPECT_TRUE(active("Canvas/CarSelectionPanel/PlayButton"));
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/BuyButton"));
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/LockImage"));
  EXPECT_EQ(menuText("Canvas/CarSelectionPanel/PriceText"), "");
}

TEST_F(MenuStart, LevelKeysAreReadOneByOneNotAsACount) {
  setInt("level1", 1);
  setInt("level3", 1);
  startMenu();
  for (int n = 0; n <= 10; ++n) {
    const std::string button = kLevelButtons + std::to_string(n + 2);
    const bool open = n == 1 || n == 3;
    EXPECT_EQ(ui(button)["pressable"], open) << "list position " << n;
    EXPECT_EQ(sprite(button), "ui/cards/level" + std::to_string(n + 2) + (open ? ".png" : "_locked.png"));
  }
  EXPECT_EQ(prefInt("noOfunlocklevels"), 3);
}

TEST_F(MenuStart, GarageRequestIsConsumedExactlyOnce) {
  setString("Panel", "carSelection");
  startMenu();
  EXPECT_FALSE(active("Canvas/MainMenuPanel"));
  EXPECT_TRUE(active(kGarage));
  EXPECT_TRUE(active(kCars[0]));
  EXPECT_TRUE(active("Garage"));
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/BuyButton"));
  EXPECT_EQ(prefString("Panel"), "");
  startMenu();
  EXPECT_TRUE(active("Canvas/MainMenuPanel"));
  EXPECT_FALSE(active(kGarage));
}

TEST_F(MenuStart, AnyOtherGarageRequestIsIgnoredAndLeftAlone) {
  setString("Panel", "CarSelection");
  startMenu();
  EXPECT_TRUE(active("Canvas/MainMenuPanel"));
  EXPECT_EQ(prefString("Panel"), "CarSelection");
}

// One row for both buttons: the same value is stored under Sound and Music, and both must show the
// same icons and end with the same value.
struct OnOffCase {
  int stored;
  const char* iconAtStart;  // the scene's own icon is the on icon
  bool onAtStart;
  const char* iconAfterPress;
  int storedAfterPress;
};

// Sound: the listener volume; music: the main camera's music source.
TEST_F(MenuStart, SoundAndMusicButtonsCycleTheirStoredValues) {
  const OnOffCase cases[] = {
      {0, kOn, true, kOff, 1},
      {1, kOff, false, kOn, 0},
      {5, kOn, true, kOn, 5},  // unknown: left as the scene set it, the press only clicks
      {-1, kOn, true, kOn, -1},
  };
  for (const OnOffCase& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    setInt("Sound", c.stored);
    setInt("Music", c.stored);
    startMenu();
    ASSERT_TRUE(press("Canvas/MainMenuPanel/SettingsButton"));
    EXPECT_EQ(sprite("Canvas/SettingPanel/SoundButton"), c.iconAtStart);
    EXPECT_EQ(sprite("Canvas/SettingPanel/MusicButton"), c.iconAtStart);
    EXPECT_EQ(send({{"cmd", "time"}})["listenerVolume"], c.onAtStart ? 1.0 : 0.0);
    EXPECT_EQ(get("Main Camera", "AudioSource", "enabled"), c.onAtStart);

    ASSERT_TRUE(press("Canvas/SettingPanel/SoundButton"));
    ASSERT_TRUE(press("Canvas/SettingPanel/MusicButton"));
    EXPECT_EQ(prefInt("Sound"), c.storedAfterPress);
    EXPECT_EQ(prefInt("Music"), c.storedAfterPress);
    EXPECT_EQ(sprite("Canvas/SettingPanel/SoundButton"), c.iconAfterPress);
    EXPECT_EQ(sprite("Canvas/SettingPanel/MusicButton"), c.iconAfterPress);
    const bool onAfter = c.storedAfterPress == 0 || (c.storedAfterPress != 1 && c.onAtStart);
    EXPECT_EQ(send({{"cmd", "time"}})["listenerVolume"], onAfter ? 1.0 : 0.0);
    EXPECT_EQ(get("Main Camera", "AudioSource", "enabled"), onAfter);
    EXPECT_EQ(clicks(), 3) << "a click for each press, whatever the value";
  }
  setInt("Sound", 0);
}

// Shared by the cycling button and the toggle, which expect different results from the same stored
// value: from 0 the button goes to 1, the toggle to 2.
struct ControlsCase {
  int stored;
  const char* iconAtStart;  // the scene's own icon is the steering wheel
  const char* iconAfter;
  int storedAfter;
};

TEST_F(MenuStart, ControlsButtonCyclesSteeringTiltButtons) {
  const ControlsCase cases[] = {
      {0, kSteering, kTilt, 1}, {1, kTilt, kButtons, 2}, {2, kButtons, kSteering, 0},
      {7, kSteering, kSteering, 0}, {-1, kSteering, kSteering, 0}, {-2, kSteering, kSteering, -2},
  };
  for (const ControlsCase& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    setInt("Controls", c.stored);
    startMenu();
    ASSERT_TRUE(press("Canvas/MainMenuPanel/SettingsButton"));
    EXPECT_EQ(sprite("Canvas/SettingPanel/ControlsButton"), c.iconAtStart);
    ASSERT_TRUE(press("Canvas/SettingPanel/ControlsButton"));
    EXPECT_EQ(prefInt("Controls"), c.storedAfter);
    EXPECT_EQ(sprite("Canvas/SettingPanel/ControlsButton"), c.iconAfter);
  }
}

TEST_F(MenuStart, ControlToggleSwitchesBetweenButtonsAndTilt) {
  const ControlsCase cases[] = {
      {0, kSteering, kButtons, 2}, {1, kTilt, kButtons, 2}, {3, kSteering, kButtons, 2},
      {-5, kSteering, kButtons, 2}, {2, kButtons, kTilt, 1}, {4, kSteering, kSteering, 4},
  };
  for (const ControlsCase& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    setInt("Controls", c.stored);
    startMenu();
    ASSERT_TRUE(press("Canvas/MainMenuPanel/SettingsButton"));
    events();
    ASSERT_TRUE(press("Canvas/SettingPanel/ControlToggle"));
    EXPECT_EQ(prefInt("Controls"), c.storedAfter);
    EXPECT_EQ(sprite("Canvas/SettingPanel/ControlsButton"), c.iconAfter);
    EXPECT_TRUE(eventsOf(events(), "sound").empty()) << "the toggle makes no sound";
  }
}

TEST_F(MenuStart, BackKeyOpensTheExitPanelFromTheMainMenuOnly) {
  startMenu();
  ASSERT_TRUE(press("Canvas/MainMenuPanel/SettingsButton"));
  // On the settings panel the back key neither closes the panel nor opens the exit panel; its own
  // back button is needed to return.
  send({{"cmd", "key"}, {"name", "back"}});
  step();
  EXPECT_TRUE(active("Canvas/SettingPanel"));
  EXPECT_FALSE(active("Canvas/ExitPanel"));
  ASSERT_TRUE(press("Canvas/SettingPanel/BackButton"));
  EXPECT_TRUE(active("Canvas/MainMenuPanel"));
  send({{"cmd", "key"}, {"name", "back"}});
  step();
  EXPECT_FALSE(active("Canvas/MainMenuPanel"));
  EXPECT_TRUE(active("Canvas/ExitPanel"));
  // Opening the exit panel must not quit by itself. This read also empties the list, so the single
  // quit counted at the end belongs to the yes button.
  EXPECT_TRUE(eventsOf(events(), "quit").empty());
  ASSERT_TRUE(press("Canvas/ExitPanel/NoButton"));
  EXPECT_TRUE(active("Canvas/MainMenuPanel"));
  ASSERT_TRUE(press("Canvas/MainMenuPanel/ExitButton"));
  ASSERT_TRUE(press("Canvas/ExitPanel/YesButton"));
  EXPECT_EQ(eventsOf(events(), "quit").size(), 1u);
}

TEST_F(MenuStart, WebButtonsOpenTheirBuildSettingsAddresses) {
  startMenu();
  const game::BuildSettings& s = game::buildSettings();
  const std::pair<const char*, std::string> cases[] = {
      {"Canvas/MainMenuPanel/MoreGamesButton", s.makerUrl},
      {"Canvas/MainMenuPanel/RateButton", s.storeUrl},
      {"Canvas/MainMenuPanel/ShareButton", s.shareUrl},
      {"Canvas/MainMenuPanel/OtherTitleButton", s.otherTitleUrl},
  };
  for (const auto& [button, url] : cases) {
    ASSERT_TRUE(press(button));
    const auto urls = eventsOf(events(), "url");
    ASSERT_EQ(urls.size(), 1u) << button;
    EXPECT_EQ(urls[0]["url"], url);
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    EXPECT_TRUE(active("Canvas/MainMenuPanel")) << "the panel stays";
  }
}

// They open in the main menu's place, one panel at a time, and the back key does nothing on them.
TEST_F(MenuStart, ShareAndPromotionPanelsReplaceTheMainMenuAndIgnoreTheBackKey) {
  startMenu();
  const std::pair<const char*, const char*> panels[] = {
      {"Canvas/MainMenuPanel/ShareMenuButton", "Canvas/SharePanel"},
      {"Canvas/MainMenuPanel/PromotionButton", "Canvas/PromotionPanel"},
  };
  for (const auto& [opener, panel] : panels) {
    ASSERT_TRUE(press(opener));
    EXPECT_TRUE(active(panel));
    EXPECT_FALSE(active("Canvas/MainMenuPanel")) << panel;
    send({{"cmd", "key"}, {"name", "back"}});
    step();
    EXPECT_TRUE(active(panel));
    EXPECT_FALSE(active("Canvas/ExitPanel")) << panel;
    // The main menu has to be back before the next pass, because the next opener is one of its
    // buttons.
    ASSERT_TRUE(press(std::string(panel) + "/CloseButton"));
    EXPECT_FALSE(active(panel));
    EXPECT_TRUE(active("Canvas/MainMenuPanel")) << panel;
  }
}

TEST_F(MenuStart, LoadingBarIsFullOnceTheLoadReportsNineTenths) {
  holdLoads(true);
  startMenu();
  call(kMenu, "MainMenuScript", "LevelSelectionPanel_Function", {1});
  EXPECT_TRUE(active("Canvas/LoadingPanel"));
  EXPECT_FALSE(active("Canvas/LevelSelectionPanel"));
  EXPECT_EQ(prefInt("Level"), 1);
  step(3);
  EXPECT_EQ(ui("Canvas/LoadingPanel/Bar")["value"], 1.0);
  EXPECT_EQ(send({{"cmd", "scene"}})["scene"], 0) << "held at 0.9, not swapped in";
}

}  // namespace
}  // namespace test
