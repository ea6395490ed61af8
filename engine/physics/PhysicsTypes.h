#pragma once
// Registers the physics components and records by name, and the driver's "teleport" and
// "raycast" commands.

namespace engine {

void registerPhysicsTypes();  // registers the commands too
void registerPhysicsCommands();

}  // namespace engine
