#pragma once
// The mission objectives' types, registered by name for scene files and the driver.
namespace game {

void registerObjectiveTypes();

}  // namespace game
