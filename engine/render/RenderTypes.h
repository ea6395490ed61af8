#pragma once
// The drawing components by name, for scene files and the driver, and the particles' pictures.
namespace engine {
void registerRenderTypes();  // Camera, MeshRenderer, Light, Terrain, ParticleSystem, PointLight
}  // namespace engine
