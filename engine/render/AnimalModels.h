#pragma once
// The herds' animals as our own low-poly parts, one mesh a moving part so their animators can
// swing legs, neck and tail: "models/<kind>_torso", "_leg", "_neck" (with the head), "_tail" for
// the kinds "zebra" (the striped grazer) and "antelope" (the slender runner). Each part is built
// round its pivot: a leg hangs down from its hip, the neck rises from its base, the tail hangs.
#include <string>
#include <vector>

namespace engine {

void registerAnimalModels();
const std::vector<std::string>& animalModelNames();

}  // namespace engine
