#pragma once
// The wildlife's types, registered by name for scene files and the driver.
namespace game {

void registerWildlifeTypes();

}  // namespace game
