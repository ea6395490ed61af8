#pragma once
// Draws the live scene with OpenGL 3.3 core: the sky, every enabled MeshRenderer and Terrain on
// an active object, lit by the main Light with its shadow map and by the brightest PointLight,
// fogged into the horizon, then the particle systems over it all, seen by Camera::main(); bodies
// at their poses interpolated between physics steps. A frame is its passes: the shadow map, the
// scene (sky, then lit items), the particles, each into a target at the quality's resolution that
// is upscaled into the window, where the UI is drawn after it. Construct it only with a current
// GL context; headless runs never do.
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/DrawnTransforms.h"
#include "engine/render/GlObject.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Camera;
class Light;
class Material;
class ParticleSystem;
class PointLight;

// The passes of a frame, in the order they are drawn.
enum class RenderPass { Shadows, Sky, Scene, Particles, Upscale };
inline constexpr int kRenderPasses = int(RenderPass::Upscale) + 1;
const char* renderPassName(RenderPass pass);  // "shadows", "sky", ...

struct RenderStats {
  int drawCalls = 0;     // every glDraw* of the frame: sky, shadow pass, scene
  int objectsDrawn = 0;  // renderers that passed the view test
  int triangles = 0;     // of both passes
  int particles = 0;     // billboards of the particle systems drawn
  float particlePixels = 0;  // they cover, counting each layer
  float passMs[kRenderPasses] = {};  // each pass finished on its own, when timed
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame into the default framebuffer of this size in pixels.
  RenderStats draw(int width, int height);
  // The same frame's draws (what draw() would draw now, culled alike) through one plain lit
  // program into the default framebuffer, finished: the benchmark's yardstick. Milliseconds.
  float drawReference(int width, int height);
  // The GL texture of a sprite, uploaded once and dropped when the sprite goes away.
  GLuint texture(const std::shared_ptr<Sprite>& sprite);
  // Times the particles' drawing by itself into passMs, every frame there are any, finishing the
  // scene before it and them after it: for the benchmark, which it slows a little.
  bool timeParticles = false;
  // Finishes the work before each pass and the pass itself, and times it into passMs: to see
  // where a frame goes (clear included in the sky's), at the cost of the overlap between them.
  bool timePasses = false;
  // Screens' worth of pixels the particles may cover in a frame, every layer counted; past it
  // they are thinned out, so a blast near the camera keeps its particles under a millisecond on
  // software GL (two threads at 720p).
  float particleFill = 0.08f;
  // The resolution of the 3D scene, the shadows and the draw distance; sets particleFill too.
  void setQuality(const RenderQuality& quality);
  const RenderQuality& quality() const { return quality_; }

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    GlObject vao, vbo, ibo;
    GLsizei indexCount = 0;
    vec3 center{0.f};
    float radius = 0.f;
    std::vector<Mesh::Part> parts;
  };
  struct GpuTexture {
    std::weak_ptr<Sprite> source;
    GlObject id;
  };
  // Where the 3D scene is drawn below the window's resolution, to be upscaled into the window.
  struct SceneTarget {
    GlObject framebuffer, color, depth;  // a texture and a renderbuffer
    int width = 0, height = 0;
  };
  struct Item {
    const GpuMesh* mesh;
    const Material* material;
    glm::mat4 model;
    vec3 centre;  // of its bounding sphere, in the world
    float radius;
    bool castShadows;
    bool shadowed = false;  // a caster's shadow may fall on it this frame
  };

  struct View;        // the camera's, for one frame
  struct ShadowView;  // the sun's, for one frame
  View viewOf(const Camera& camera, int width, int height) const;
  const GpuMesh& meshFor(const std::shared_ptr<Mesh>& mesh);
  void collect(std::vector<Item>& out, vec3 eye);  // seen from eye: far models where they stand far
  void dropStale();

  void buildSky();
  // The sun's shadow map of this frame's casters; marks the items a shadow may fall on.
  ShadowView drawShadowMap(const View& view, const Light& light, vec3 sunDir, RenderStats& stats);
  void drawSky(const View& view, const Camera& camera, const Light* light, RenderStats& stats);
  // The scene's pass: every item in view lit, opaque near to far, then the see-through ones.
  void drawScene(const View& view, const Camera& camera, const Light* light, const ShadowView& shadow, vec3 sunDir,
                 RenderStats& stats);
  void drawParticles(const View& view, const Camera& camera, int width, int height, RenderStats& stats);
  // Binds the framebuffer the scene is drawn into at this window size, and answers its size:
  // the window's own at full resolution.
  glm::ivec2 bindSceneTarget(int width, int height);
  void upscaleScene(int width, int height);
  // The lit program for a material: with its texture or without, and with shadow-map lookups
  // or without (for what no shadow can fall on, which software GL draws much faster).
  GpuProgram& litProgram(bool textured, bool shadowed) { return lit_[(textured ? 2 : 0) + (shadowed ? 1 : 0)]; }

  GpuProgram lit_[4], depth_, sky_, reference_, upscale_;
  GlObject upscaleVao_;  // none of its own attributes: the upscale's triangle is made in its shader
  GlObject skyVao_, skyVbo_, skyIbo_, whiteTexture_;
  GLsizei skyIndexCount_ = 0;
  GlObject shadowFbo_, shadowTexture_;
  SceneTarget target_;
  RenderQuality quality_ = RenderQuality::of(QualityLevel::Medium);
  // Software GL clears and stores all of it every frame; fitted round the casters, 512 texels
  // still give a truck a crisp shadow.
  int shadowSize_ = 512;
  // Software GL works out vertices on this thread and starts its raster threads only at a flush:
  // a flush every so many triangles lets them shade what was sent while the rest is worked out.
  static constexpr std::uint32_t kTrianglesPerFlush = 6000;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Sprite*, GpuTexture> textures_;
  std::vector<Item> items_;
  std::vector<const Item*> casters_;  // of the shadow map this frame
  std::vector<const ParticleSystem*> particleSystems_;  // with particles, this frame
  const PointLight* pointLight_ = nullptr;  // the brightest, this frame
  ParticleRenderer particles_;
  DrawnTransforms drawn_;
  int frame_ = 0;
};

}  // namespace engine
