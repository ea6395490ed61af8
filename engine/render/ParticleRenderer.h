#pragma once
// Draws particle systems as camera-facing quads: each system's live particles are written into
// one vertex buffer and drawn in one call: blended systems far to near, then the additive ones;
// within a blended system far particles first, so smoke layers right. Needs a current GL context.
#include <epoxy/gl.h>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuProgram.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleSystem;
class Renderer;

class ParticleRenderer {
 public:
  struct View {
    glm::mat4 viewProj{1.f};
    vec3 eye{0.f}, right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f}, forward{0.f, 0.f, 1.f};
    vec3 fogColor{0.f};
    vec2 fogRange{1e9f, 2e9f};  // where the fog starts and where it is whole
  };

  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Over the drawn scene, depth-tested but writing no depth. Returns the draw calls made.
  int draw(std::vector<const ParticleSystem*>& systems, const View& view, Renderer& textures);

 private:
  struct Vertex {
    vec3 position;
    vec2 uv;
    std::uint32_t color;  // RGBA, 8 bits a channel
  };
  void write(const ParticleSystem& system, const View& view);

  GpuProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::shared_ptr<Sprite> softDisc_;  // for systems that name no texture
  std::vector<Vertex> vertices_;
  std::vector<std::pair<float, std::uint32_t>> order_;  // distance, particle
};

}  // namespace engine
