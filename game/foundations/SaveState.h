#pragma once
// The saved progress and settings that the menu scene and the level scene share: every key of
// the store, named once, with typed accessors. No game class spells a key of its own.
#include <string>

namespace game::save {

// Keys, exactly as stored.
inline constexpr const char* kCash = "Cash";                             // int, cash balance
inline constexpr const char* kLevel = "Level";                           // int, level to play, from 1
inline constexpr const char* kLevelPrefix = "level";                     // "level" + n: button n open
inline constexpr const char* kNoOfUnlockLevels = "noOfunlocklevels";     // int, highest open position
inline constexpr const char* kCurrentSelectedCar = "currentSelectedCar"; // int, chosen truck index
inline constexpr const char* kPanel = "Panel";                           // string, "carSelection"
inline constexpr const char* kSound = "Sound";                           // int, 0 on, 1 off
inline constexpr const char* kMusic = "Music";                           // int, 0 on, 1 off
inline constexpr const char* kControls = "Controls";                     // int, 0 wheel, 1 tilt, 2 buttons
inline constexpr const char* kRateDone = "RateDone";                     // int, 1 once rated
inline constexpr const char* kShowRatePanel = "ShowRatePanel";           // int, completions counted

inline constexpr const char* kPanelCarSelection = "carSelection";

// "level" followed by the decimal digits of n, no leading zeros: level0 ... level11.
std::string levelKey(int n);

int cash();
void setCash(int value);
int level();
void setLevel(int value);
bool levelOpen(int n);  // the level button at list position n
void openLevel(int n);
int noOfUnlockLevels();
void setNoOfUnlockLevels(int value);
int currentSelectedCar();
void setCurrentSelectedCar(int value);
// A truck's key is the exact name of its scene object; the first truck is always owned.
bool truckBought(const std::string& truckName);
void setTruckBought(const std::string& truckName);
std::string panel();
void setPanel(const std::string& value);
int sound();
void setSound(int value);
int music();
void setMusic(int value);
int controls();
void setControls(int value);
int rateDone();
void setRateDone(int value);
int showRatePanel();
void setShowRatePanel(int value);

}  // namespace game::save
