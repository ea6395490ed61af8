/*
 * Holds the fixed table behind levelRow, which LevelManager reads at set-up. The rows stand in
 * level order, so moving one changes which level gets its text, score and time.
 */
#include "game/level/LevelTable.h"

namespace game {
namespace {

// Shared by levels 2 and 3, which differ in time: 120 and 180 seconds.
constexpr const char* kBarrels = "Drop the Barals to the Destination. Drive carefully Mines are pleced in some places.";
constexpr const char* kMissilesAndAmmo =
    "Drop the Missiles and AmoBoxes to another Camp. And don't Drop more then two items on the road.";

// Each row is text, score, seconds. A row too many does not compile, but a missing one would leave
// a null text and zeros at the end.
constexpr LevelRow kRows[kLevelCount] = {
    {"Hello Captain, How are you? \n Your assign a task to safely Drop the SandBages to the Destination. Follow "
     "checkpoints to reach your destination, And Don't Drop more than two items on the Road otherwise the mission "
     "will fail. Good Luck",
     300, 120},
    {kBarrels, 300, 120},
    {kBarrels, 300, 180},
    {"Drop the vehical mines to the Destination. Drive carefully Mines are pleced in some places.", 300, 140},
    {"Drop the Woods to the Destination. Drive carefully Mines are pleced in some places.", 300, 200},
    {"Drop the Missiles to the Destination. And don't Drop more then two missiles on the road.", 120, 200},
    {"Drop the MedicalBoxes to the Destination. And don't Drop more then two Boxes on the road.", 300, 120},
    {"Drop the Missiles to another Camp. And don't Drop more then two Missiles on the road.", 300, 120},
    {"Drop the AmoBoxes to another Camp. And don't Drop more then two Boxes on the road.", 300, 120},
    {"Drop the Missiles and MedicalBoxes to another Camp. And don't Drop more then two items on the road.", 300, 120},
    {kMissilesAndAmmo, 300, 120},
    {kMissilesAndAmmo, 300, 120},
};

}  // namespace

// Index 11 gives the last row, while 12 and -1 give null. The pointer stays valid for the whole
// program.
const LevelRow* levelRow(int levelIndex) {
  return levelIndex >= 0 && levelIndex < kLevelCount ? &kRows[levelIndex] : nullptr;
}

}  // namespace game
