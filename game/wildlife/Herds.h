#pragma once
// What the herds of a level stand on, shared by the spawner, its validation and the tests.
#include <cstddef>
#include <string>

namespace game::herds {

inline constexpr const char* kMarker1 = "AnimalPoints1";
inline constexpr const char* kMarker2 = "AnimalPoints2";
inline constexpr const char* kLevelWithoutHerd = "Level6";
inline constexpr const char* kAnimalTag = "Animals";
// Six animals stand on the entries 0, 2, ... 10 of a point set: the marker and ten descendants.
inline constexpr std::size_t kPointsNeeded = 11;

// Clones are named apart so that each has a path of its own: "Zebra 2.3" is herd 2's third.
inline std::string cloneName(const std::string& templateName, int herd, std::size_t index) {
  return templateName + " " + std::to_string(herd) + "." + std::to_string(index);
}

}  // namespace game::herds
