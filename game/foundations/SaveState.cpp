/*
 * Maps each accessor straight onto one Prefs entry, with no copy kept here and no range check, so
 * callers must pass valid values. Getters give no default of their own, so an absent key yields
 * whatever Prefs returns for it.
 */
#include "game/foundations/SaveState.h"

#include "engine/platform/Prefs.h"

namespace game::save {

using engine::Prefs;

// levelKey(3) gives "level3". The lower-case prefix keeps these keys apart from kLevel.
std::string levelKey(int n) { return kLevelPrefix + std::to_string(n); }

int cash() { return Prefs::getInt(kCash); }
void setCash(int value) { Prefs::setInt(kCash, value); }
int level() { return Prefs::getInt(kLevel); }
void setLevel(int value) { Prefs::setInt(kLevel, value); }
// Only exactly 1 counts as open; any other stored number reads as closed.
bool levelOpen(int n) { return Prefs::getInt(levelKey(n)) == 1; }
void openLevel(int n) { Prefs::setInt(levelKey(n), 1); }
int noOfUnlockLevels() { return Prefs::getInt(kNoOfUnlockLevels); }
void setNoOfUnlockLevels(int value) { Prefs::setInt(kNoOfUnlockLevels, value); }
int currentSelectedCar() { return Prefs::getInt(kCurrentSelectedCar); }
void setCurrentSelectedCar(int value) { Prefs::setInt(kCurrentSelectedCar, value); }
// The name itself is the key, with no prefix, so it must differ from the other keys, and renaming
// a truck's object loses its purchase.
bool truckBought(const std::string& truckName) { return Prefs::getInt(truckName) == 1; }
void setTruckBought(const std::string& truckName) { Prefs::setInt(truckName, 1); }
std::string panel() { return Prefs::getString(kPanel); }
void setPanel(const std::string& value) { Prefs::setString(kPanel, value); }
int sound() { return Prefs::getInt(kSound); }
void setSound(int value) { Prefs::setInt(kSound, value); }
int music() { return Prefs::getInt(kMusic); }
void setMusic(int value) { Prefs::setInt(kMusic, value); }
int controls() { return Prefs::getInt(kControls); }
void setControls(int value) { Prefs::setInt(kControls, value); }
int rateDone() { return Prefs::getInt(kRateDone); }
void setRateDone(int value) { Prefs::setInt(kRateDone, value); }
int showRatePanel() { return Prefs::getInt(kShowRatePanel); }
void setShowRatePanel(int value) { Prefs::setInt(kShowRatePanel, value); }

}  // namespace game::save
