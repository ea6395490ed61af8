#pragma once
// The drawing components by name, for scene files and the driver.
namespace engine {
void registerRenderTypes();  // Camera, MeshRenderer, Light, Terrain, ParticleSystem, PointLight
}  // namespace engine
