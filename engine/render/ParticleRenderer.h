#pragma once
// Draws particle systems as camera-facing quads: the frame's live particles are written into one
// vertex buffer and drawn in a call for each run of systems alike: blended systems far to near,
// then the additive ones; within a blended system far particles first, so smoke layers right.
// Software GL pays for every pixel a quad covers, so the frame's particles keep to a fill budget:
// past it, a fixed share of a costly system's particles is drawn, each the more opaque. Needs a current GL context.
#include <epoxy/gl.h>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlObject.h"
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
    float pixelsPerRadian = 600.f;
    vec2 screen{1280.f, 720.f};  // pixels
    float fillBudget = 1e12f;  // pixels all particles together may cover
  };
  struct Drawn {
    int draws = 0;
    float pixels = 0;  // covered, before thinning
  };

  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Over the drawn scene, depth-tested but writing no depth.
  Drawn draw(std::vector<const ParticleSystem*>& systems, const View& view, Renderer& textures);

 private:
  struct Vertex {
    vec3 position;
    vec2 uv;
    std::uint32_t color;  // RGBA, 8 bits a channel
  };
  // The particles on the screen, where each is drawn and how far it has faded as the eye nears
  // it; returns the pixels they cover.
  float gather(const ParticleSystem& system, const View& view);
  void write(const ParticleSystem& system, const View& view, float share);
  void warmUp(const View& view, Renderer& textures);

  GpuProgram& program(bool textured) { return programs_[textured ? 1 : 0]; }
  static constexpr float kFewestKept = 4;  // particles of a system a thinned frame still draws
  static constexpr float kSameDepth = 4;   // metres: systems this close are drawn in any order

  GpuProgram programs_[2];
  GlObject vao_, vbo_, ibo_, sampler_;
  std::vector<float> covers_;  // pixels of each system this frame
  std::vector<Vertex> vertices_;
  bool warm_ = false;
  struct Seen {
    vec3 at;
    float distance, half, near;
    std::uint32_t index;
  };
  std::vector<Seen> seen_;
};

}  // namespace engine
