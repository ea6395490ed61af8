#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/Sky.h"
#include "engine/render/Terrain.h"

namespace engine {
namespace {

// Items keep the address of this material, so it is one static object that outlives the frame,
// built on first use.
const Material& defaultMaterial() {
  static const Material white;
  return white;
}

// The six planes of a view-projection matrix (GL clip space), each facing inwards.
struct Frustum {
  // In the order left, right, bottom, top, near, far; xyz is the normal and w the offset.
  vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm stores columns; after transposing, t[i] is row i of m. A point is inside the left plane
    // when x + w >= 0 in clip space, which is row 3 plus row 0.
    const glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = t[3] + t[i];
      planes[2 * i + 1] = t[3] - t[i];
    }
    // With unit normals, dot plus w is a true distance that can be compared with a sphere's
    // radius.
    for (vec4& p : planes) p /= glm::length(vec3(p));
  }
  // Errs towards drawing: a sphere is rejected only when it lies wholly behind one plane, so one
  // just outside a corner of the view may still pass.
  bool sees(vec3 center, float radius) const {
    for (const vec4& p : planes)
      if (glm::dot(vec3(p), center) + p.w < -radius) return false;
    return true;
  }
};

// The scene's picture stretched over the window by one triangle past its corners: software GL
// blits between sizes far slower than it draws a textured triangle.
constexpr const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kUpscaleFragment = R"(
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// GLSL wants the version line before everything else, so the defines go between it and the source.
// Both stages get the same defines and so agree on what passes between them.
GpuProgram program(const char* vertex, const char* fragment, const char* defines = "") {
  const std::string head = std::string("#version 330 core\n") + defines;
  return GpuProgram((head + vertex).c_str(), (head + fragment).c_str());
}

// Which parts of the shadow map hold a caster, on a coarse grid: what lies outside them needs no
// shadow lookups. Squares are (min x, min y, max x, max y) in map coordinates, 0..1.
class ShadowCover {
 public:
  void add(vec4 square) {
    forCells(square, [&](std::size_t i) { cells_[i] = true; });
  }
  bool touches(vec4 square) const {
    bool any = false;
    forCells(square, [&](std::size_t i) { any = any || cells_[i]; });
    return any;
  }

 private:
  static constexpr int kCells = 32;
  // Calls f with the row-by-row index of each cell the square overlaps, both ends included. A
  // square from (0.10, 0.50) to (0.13, 0.50) spans columns 3 to 4 in row 16, so cells 515 and 516.
  template <class F> static void forCells(vec4 square, F&& f) {
    if (square.z < 0.f || square.w < 0.f || square.x > 1.f || square.y > 1.f) return;  // off the map
    // The clamp keeps squares that hang over the edge inside the array: 1.0 would give cell 32 and
    // becomes 31, and negatives become 0.
    const auto cell = [](float v) { return std::clamp(int(v * kCells), 0, kCells - 1); };
    for (int y = cell(square.y); y <= cell(square.w); ++y)
      for (int x = cell(square.x); x <= cell(square.z); ++x) f(std::size_t(y * kCells + x));
  }
  std::array<bool, kCells * kCells> cells_{};
};

// Times one pass into the frame's stats, when asked to: what was sent before it is finished first,
// the pass itself when the timer goes.
class PassTimer {
 public:
  PassTimer(bool timed, RenderPass pass, RenderStats& stats) : timed_(timed), pass_(pass), stats_(stats) {
    if (!timed_) return;
    glFinish();
    started_ = std::chrono::steady_clock::now();
  }
  ~PassTimer() {
    if (!timed_) return;
    glFinish();
    stats_.passMs[int(pass_)] += std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started_).count();
  }
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;

 private:
  bool timed_;
  RenderPass pass_;
  RenderStats& stats_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace

const char* renderPassName(RenderPass pass) {
  switch (pass) {
    case RenderPass::Shadows: return "shadows";
    case RenderPass::Sky: return "sky";
    case RenderPass::Scene: return "scene";
    case RenderPass::Particles: return "particles";
    case RenderPass::Upscale: return "upscale";
  }
  return "?";
}

// The camera's view of one frame.
struct Renderer::View {
  // draw and drawReference fill this struct by position, so the order of the fields matters.
  vec3 eye;
  vec3 forward;
  glm::mat4 viewProj;
  Frustum frustum;
  // Turns size over distance into pixels: 1080 rows and a field of view of 60 degrees give about
  // 935. A sphere of radius 0.1 is then too small beyond about 93.5 m, where its radius projects
  // to under one pixel.
  float pixelsPerRadian;
  // Things under about a pixel across are lost in the fog anyway: not worth their vertices.
  bool tooSmall(const Item& i) const { return i.radius * pixelsPerRadian < glm::distance(i.centre, eye); }
};

// The sun's view of one frame: its projection into the shadow map and where casters stand in it.
struct Renderer::ShadowView {
  // As constructed, this stands for a frame without shadows: the cover is empty, so touches
  // answers false whatever the footprint.
  glm::mat4 viewProj{1.f};
  vec2 mapScale{0.f};  // map coordinates per metre across the sun's view
  ShadowCover cover;
  // Where a sphere stands in the map, as a square of map coordinates (0..1) round it. Looking
  // along the sun, a caster's square also holds all of its shadow.
  vec4 footprint(vec3 centre, float radius) const {
    // The sun's projection is orthographic, so w stays 1 and no division is needed; the half scale
    // and offset take -1..1 to 0..1.
    const vec2 at = vec2(viewProj * vec4(centre, 1.f)) * 0.5f + 0.5f;
    const vec2 r = radius * mapScale;
    return vec4(at - r, at + r);
  }
};

Renderer::Renderer()
    : depth_(program(shaders::kDepthVertex, shaders::kDepthFragment)),
      sky_(program(shaders::kSkyVertex, shaders::kSkyFragment)),
      reference_(program(shaders::kReferenceVertex, shaders::kReferenceFragment)),
      upscale_(program(kUpscaleVertex, kUpscaleFragment)),
      upscaleVao_(GlObject::vertexArray()) {
  upscale_.use();
  upscale_.set("uScene", 0);
  for (bool textured : {false, true})
    for (bool shadowed : {false, true})
      litProgram(textured, shadowed) =
          program(shaders::kLitVertex, shaders::kLitFragment,
                  (std::string(textured ? "#define TEXTURED\n" : "") + (shadowed ? "#define SHADOWED\n" : "")).c_str());
  for (GpuProgram& p : lit_) {  // the texture units stay these for good
    p.use();
    p.set("uTexture", 0);
    p.set("uShadowMap", 1);
  }
  buildSky();
  const std::uint32_t white = 0xffffffffu;
  whiteTexture_ = GlObject::texture();
  glBindTexture(GL_TEXTURE_2D, whiteTexture_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  shadowTexture_ = GlObject::texture();
  glBindTexture(GL_TEXTURE_2D, shadowTexture_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map's edge nothing is in shadow: its border says so, or on OpenGL ES 3.0, which has
  // no border, the lit shader.
  if (epoxy_is_desktop_gl()) {
    const float farthest[] = {1.f, 1.f, 1.f, 1.f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowFbo_ = GlObject::framebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_.id(), 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Renderer::~Renderer() = default;

void Renderer::setQuality(const RenderQuality& quality) {
  quality_ = quality;
  particleFill = quality.particleFill;
}

void Renderer::buildSky() {
  // Rings of view directions from a little under the horizon (hills hide it) to straight up,
  // closer near the horizon where the colour changes fastest. Below it the frame is cleared to
  // the horizon's colour, which is also the fog's: software GL pays for every pixel a pass
  // covers, even those the depth test then throws away.
  const float elevations[] = {-1.f, 0.f, 2.f, 5.f, 10.f, 18.f, 30.f, 45.f, 65.f, 90.f};
  constexpr int kAround = 32;
  std::vector<vec4> directions;
  for (float e : elevations)
    for (int i = 0; i <= kAround; ++i) {
      const float a = glm::two_pi<float>() * float(i) / kAround, r = std::cos(glm::radians(e));
      directions.emplace_back(r * std::sin(a), std::sin(glm::radians(e)), r * std::cos(a), -1.f);
    }
  std::vector<std::uint32_t> indices;
  const auto ring = [](std::size_t k) { return std::uint32_t(k * (kAround + 1)); };
  for (std::size_t k = 0; k + 1 < std::size(elevations); ++k)
    for (std::uint32_t i = 0; i < kAround; ++i) {
      const std::uint32_t a = ring(k) + i, b = a + 1, c = ring(k + 1) + i, d = c + 1;
      for (std::uint32_t v : {a, b, d, a, d, c}) indices.push_back(v);
    }
  appendSunDisc(directions, indices);
  skyIndexCount_ = GLsizei(indices.size());
  skyVao_ = GlObject::vertexArray();
  glBindVertexArray(skyVao_.id());
  skyVbo_ = GlObject::buffer();
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(directions.size() * sizeof(vec4)), directions.data(), GL_STATIC_DRAW);
  skyIbo_ = GlObject::buffer();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(vec4), nullptr);
  glBindVertexArray(0);
}

const Renderer::GpuMesh& Renderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second;
  if (it != meshes_.end()) meshes_.erase(it);  // a new mesh at the address of one that went away
  GpuMesh g;
  g.source = mesh;
  const std::size_t n = mesh->positions.size();
  std::vector<float> vertices;
  vertices.reserve(n * 12);
  for (std::size_t i = 0; i < n; ++i) {
    const vec3 p = mesh->positions[i];
    const vec3 nrm = i < mesh->normals.size() ? mesh->normals[i] : vec3(0, 1, 0);
    const vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : vec2(0.f);
    const vec4 c = i < mesh->colors.size() ? mesh->colors[i] : vec4(1.f);
    vertices.insert(vertices.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  g.vao = GlObject::vertexArray();
  glBindVertexArray(g.vao.id());
  g.vbo = GlObject::buffer();
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  g.ibo = GlObject::buffer();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[] = {3, 3, 2, 4};
  std::size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += std::size_t(sizes[a]) * sizeof(float);
  }
  glBindVertexArray(0);
  g.indexCount = GLsizei(mesh->indices.size());
  g.parts = mesh->parts;
  if (n) {
    g.center = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
    g.radius = glm::length(mesh->boundsMax() - g.center);
  }
  return meshes_[mesh.get()] = std::move(g);
}

GLuint Renderer::texture(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || sprite->width <= 0) return whiteTexture_.id();
  auto it = textures_.find(sprite.get());
  if (it != textures_.end() && it->second.source.lock() == sprite) return it->second.id.id();
  GpuTexture& t = textures_[sprite.get()];  // a slot's texture is reused for a new sprite at its address
  if (!t.id) t.id = GlObject::texture();
  t.source = sprite;
  glBindTexture(GL_TEXTURE_2D, t.id.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sprite->pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mip level a pixel: blending two costs software GL twice the lookups, for a softness
  // our icons at about their own size do not show.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t.id.id();
}

void Renderer::dropStale() {
  std::erase_if(meshes_, [](const auto& m) { return m.second.source.expired(); });
  std::erase_if(textures_, [](const auto& t) { return t.second.source.expired(); });
}

void Renderer::collect(std::vector<Item>& out, vec3 eye) {
  out.clear();
  particleSystems_.clear();
  pointLight_ = nullptr;
  drawn_.beginFrame();
  // Signed in while enabled on an active object; checked again, as cheap as it is.
  const auto drawable = [](const Component* c) { return c && c->enabled() && c->gameObject().activeInHierarchy(); };
  const auto add = [&](const std::shared_ptr<Mesh>& mesh, const Material* material, bool castShadows,
                       const glm::mat4& model, float scale) {
    if (!mesh || mesh->indices.empty()) return;
    const GpuMesh& g = meshFor(mesh);
    out.push_back({&g, material ? material : &defaultMaterial(), model, vec3(model * vec4(g.center, 1.f)),
                   g.radius * scale, castShadows});
  };
  const auto scaleOf = [](const glm::mat4& m) {
    return std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
  };
  for (const Handle<MeshRenderer>& h : RenderRegistry::meshRenderers().items()) {
    const MeshRenderer* r = h.get();
    if (!drawable(r) || !r->mesh || r->mesh->indices.empty()) continue;
    const glm::mat4 model = drawn_.of(r->gameObject());
    const float scale = scaleOf(model);
    if (!r->farMesh && r->drawDistance <= 0.f) {
      add(r->mesh, r->sharedMaterial().get(), r->castShadows, model, scale);
      continue;
    }
    // Far scenery: its cheap model, or nothing past its draw distance.
    const GpuMesh& near = meshFor(r->mesh);
    const float away =
        (glm::distance(vec3(model * vec4(near.center, 1.f)), eye) - near.radius * scale) / quality_.drawDistance;
    if (r->drawDistance > 0.f && away > r->drawDistance) continue;
    add(r->farMesh && away > r->farFrom ? r->farMesh : r->mesh, r->sharedMaterial().get(), r->castShadows, model, scale);
  }
  for (const Handle<Terrain>& h : RenderRegistry::terrains().items()) {
    Terrain* t = h.get();
    if (!drawable(t)) continue;
    const glm::mat4 model = drawn_.of(t->gameObject());
    const float scale = scaleOf(model);
    const auto& chunks = t->chunks();
    const auto& far = t->farChunks();
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      const GpuMesh& g = meshFor(chunks[i]);
      const float away = glm::distance(vec3(model * vec4(g.center, 1.f)), eye) - g.radius * scale;
      const bool hazy = i < far.size() && away > Terrain::kFarFrom * quality_.drawDistance;
      add(hazy ? far[i] : chunks[i], t->material.get(), t->castShadows, model, scale);
    }
  }
  for (const Handle<ParticleSystem>& h : RenderRegistry::particleSystems().items())
    if (const ParticleSystem* p = h.get(); drawable(p) && p->particleCount() > 0) particleSystems_.push_back(p);
  for (const Handle<PointLight>& h : RenderRegistry::pointLights().items())
    if (const PointLight* l = h.get(); drawable(l) && l->brightness() > 0.f)
      if (!pointLight_ || l->brightness() > pointLight_->brightness()) pointLight_ = l;
}

Renderer::ShadowView Renderer::drawShadowMap(const View& view, const Light& light, vec3 sunDir, RenderStats& stats) {
  // The casters within reach of what the camera looks at, seen along the sun; the map covers
  // just them, so a few casters get all of its resolution.
  ShadowView shadow;
  const float reach = light.shadowDistance * quality_.shadowReach;
  const vec3 focus = view.eye + view.forward * (reach * 0.45f);
  const vec3 up = std::abs(sunDir.y) > 0.99f ? kForward : kUp;
  const glm::mat4 lightView = glm::lookAtLH(focus - sunDir * reach * 2.f, focus, up);
  const Frustum inReach(glm::orthoLH_NO(-reach, reach, -reach, reach, 0.1f, reach * 4.f) * lightView);
  vec2 lo(reach), hi(-reach);
  casters_.clear();
  for (const Item& item : items_) {
    if (!item.castShadows || !inReach.sees(item.centre, item.radius) || view.tooSmall(item)) continue;
    casters_.push_back(&item);
    const vec2 at(lightView * vec4(item.centre, 1.f));
    lo = glm::min(lo, at - item.radius);
    hi = glm::max(hi, at + item.radius);
  }
  lo = glm::max(lo, vec2(-reach));
  hi = glm::min(hi, vec2(reach));
  if (casters_.empty() || lo.x >= hi.x || lo.y >= hi.y) return shadow;  // nothing is shadowed
  shadow.viewProj = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, 0.1f, reach * 4.f) * lightView;
  shadow.mapScale = 1.f / (hi - lo);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.id());
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  depth_.use();
  depth_.set("uLightViewProj", shadow.viewProj);
  for (const Item* item : casters_) {
    shadow.cover.add(shadow.footprint(item->centre, item->radius));
    depth_.set("uModel", item->model);
    glBindVertexArray(item->mesh->vao.id());
    glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += item->mesh->indexCount / 3;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (Item& item : items_) item.shadowed = shadow.cover.touches(shadow.footprint(item.centre, item.radius));
  return shadow;
}

void Renderer::drawSky(const View& view, const Camera& camera, const Light* light, RenderStats& stats) {
  // First, over everything: it writes no depth, so the scene simply draws over it. Testing it
  // against the scene's depth afterwards costs software GL more than the hills it would spare.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  sky_.set("uViewProj", view.viewProj);
  sky_.set("uCameraPosition", view.eye);
  setSkyUniforms(sky_, camera, light);
  glBindVertexArray(skyVao_.id());
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

Renderer::View Renderer::viewOf(const Camera& camera, int width, int height) const {
  const glm::mat4 viewProj = camera.projection(float(width) / float(height)) * camera.view();
  return View{camera.gameObject().position(), camera.gameObject().forward(), viewProj, Frustum(viewProj),
              float(height) / (2.f * std::tan(glm::radians(camera.fieldOfView) * 0.5f))};
}

glm::ivec2 Renderer::bindSceneTarget(int width, int height) {
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(vec2(width, height) * quality_.resolutionScale)), glm::ivec2(1));
  if (size.x >= width && size.y >= height) {
    target_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return {width, height};
  }
  if (target_.width != size.x || target_.height != size.y) {
    target_ = {GlObject::framebuffer(), GlObject::texture(), GlObject::renderbuffer(), size.x, size.y};
    glBindTexture(GL_TEXTURE_2D, target_.color.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.color.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth.id());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer.id());
  return size;
}

void Renderer::upscaleScene(int width, int height) {
  if (!target_.framebuffer) return;  // drawn straight into the window
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  upscale_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.color.id());
  glBindVertexArray(upscaleVao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

RenderStats Renderer::draw(int width, int height) {
  RenderStats stats;
  if (++frame_ % 120 == 0) dropStale();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  if (!camera || width <= 0 || height <= 0) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return stats;
  }
  // The scene below the window's resolution where the quality asks, upscaled under the UI.
  const glm::ivec2 scene = bindSceneTarget(width, height);
  const View view = viewOf(*camera, scene.x, scene.y);
  collect(items_, view.eye);

  Light* light = Light::main();
  const vec3 sunDir = light ? glm::normalize(light->direction()) : glm::normalize(vec3(0.3f, -1.f, 0.4f));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // our front faces turn clockwise once the projection maps them to GL
  ShadowView shadow;
  if (light && light->shadows) {
    const PassTimer timer(timePasses, RenderPass::Shadows, stats);
    shadow = drawShadowMap(view, *light, sunDir, stats);
  }
  bindSceneTarget(width, height);
  glViewport(0, 0, scene.x, scene.y);
  {
    const PassTimer timer(timePasses, RenderPass::Sky, stats);
    // Under the horizon, where no ground is drawn, the distance is the horizon's haze.
    const vec3 haze = camera->horizonColor;
    glClearColor(haze.r, haze.g, haze.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSky(view, *camera, light, stats);
  }
  {
    const PassTimer timer(timePasses, RenderPass::Scene, stats);
    drawScene(view, *camera, light, shadow, sunDir, stats);
  }
  {
    const PassTimer timer(timePasses || (timeParticles && !particleSystems_.empty()), RenderPass::Particles, stats);
    drawParticles(view, *camera, scene.x, scene.y, stats);
  }
  stats.particlePixels *= float(width) * float(height) / (float(scene.x) * float(scene.y));  // in the window's pixels
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  {
    const PassTimer timer(timePasses, RenderPass::Upscale, stats);
    upscaleScene(width, height);
  }
  return stats;
}

void Renderer::drawScene(const View& view, const Camera& camera, const Light* light, const ShadowView& shadow,
                         vec3 sunDir, RenderStats& stats) {
  const vec3 haze = camera.horizonColor;
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (GpuProgram& p : lit_) {
    p.use();
    p.set("uViewProj", view.viewProj);
    p.set("uLightViewProj", shadow.viewProj);
    p.set("uSunDirection", sunDir);
    p.set("uSunColor", light ? light->color * light->intensity : vec3(0.9f));
    p.set("uAmbient", light ? light->ambientColor : vec3(0.45f));
    p.set("uCameraPosition", view.eye);
    p.set("uFogColor", haze);
    p.set("uFogRange", camera.fog ? vec2(camera.fogStart, camera.farClip) : vec2(1e9f, 2e9f));
    p.set("uFlash", pointLight_ ? vec4(pointLight_->gameObject().position(), std::max(pointLight_->range, 0.01f)) : vec4(0.f, 0.f, 0.f, 1.f));
    p.set("uFlashColor", pointLight_ ? pointLight_->color * pointLight_->brightness() : vec3(0.f));
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_.id());
  glActiveTexture(GL_TEXTURE0);
  // Opaque things near to far, so the depth test throws away hidden pixels before shading; then
  // the see-through things over them.
  const auto opaqueEnd = std::stable_partition(items_.begin(), items_.end(), [](const Item& i) {
    return i.material->color.a >= 1.f && !i.material->additive;
  });
  std::stable_partition(opaqueEnd, items_.end(), [](const Item& i) { return !i.material->additive; });  // glow last
  const auto distance = [&](const Item& i) { return glm::distance(i.centre, view.eye) - i.radius; };
  std::sort(items_.begin(), opaqueEnd, [&](const Item& a, const Item& b) { return distance(a) < distance(b); });
  bool blending = false, glowing = false;
  std::uint32_t unflushed = 0;  // triangles sent since the last flush
  GpuProgram* current = nullptr;
  const Item* setItem = nullptr;  // whose uniforms the current program holds
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    const Item& item = *it;
    if (!view.frustum.sees(item.centre, item.radius) || view.tooSmall(item)) continue;
    if (!blending && (item.material->color.a < 1.f || item.material->additive)) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    if (item.material->additive && !glowing) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDisable(GL_CULL_FACE);  // a glowing ring shows its far side through its near one
      glowing = true;
    }
    const bool textured = item.material->mainTexture != nullptr;
    const auto drawRange = [&](bool shadowed, std::uint32_t first, std::uint32_t count) {
      GpuProgram& p = litProgram(textured, shadowed);
      if (current != &p) {
        p.use();
        current = &p;
        setItem = nullptr;
      }
      if (setItem != &item) {
        setItem = &item;
        p.set("uModel", item.model);
        p.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
        p.set("uColor", item.material->color);
        p.set("uGlow", item.material->additive ? 1.f : 0.f);
        if (textured) p.set("uTextureScale", item.material->textureScale);
      }
      glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(std::size_t(first) * sizeof(std::uint32_t)));
      ++stats.drawCalls;
      unflushed += count / 3;
      if (unflushed >= kTrianglesPerFlush) {
        glFlush();
        unflushed = 0;
      }
    };
    if (textured) glBindTexture(GL_TEXTURE_2D, texture(item.material->mainTexture));
    glBindVertexArray(item.mesh->vao.id());
    ++stats.objectsDrawn;
    stats.triangles += item.mesh->indexCount / 3;
    if (!item.shadowed || item.mesh->parts.empty()) {
      drawRange(item.shadowed, 0, std::uint32_t(item.mesh->indexCount));
      continue;
    }
    // A large mesh partly in reach of a shadow: only its parts there look the shadow up, in
    // runs of neighbouring parts alike.
    const float scale = item.radius / std::max(item.mesh->radius, 1e-6f);
    std::uint32_t runStart = 0, runEnd = 0;
    bool runShadowed = false;
    for (const Mesh::Part& part : item.mesh->parts) {
      const bool shadowed =
          shadow.cover.touches(shadow.footprint(vec3(item.model * vec4(part.center, 1.f)), part.radius * scale));
      if (shadowed != runShadowed && runEnd > runStart) {
        drawRange(runShadowed, runStart, runEnd - runStart);
        runStart = runEnd;
      }
      runShadowed = shadowed;
      runEnd = part.firstIndex + part.indexCount;
    }
    if (runEnd > runStart) drawRange(runShadowed, runStart, runEnd - runStart);
  }
  if (blending) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void Renderer::drawParticles(const View& view, const Camera& camera, int width, int height, RenderStats& stats) {
  // Last, over everything solid and see-through.
  const SceneObject& eye = camera.gameObject();
  for (const ParticleSystem* p : particleSystems_) stats.particles += p->particleCount();
  const ParticleRenderer::View particleView{view.viewProj, view.eye, eye.right(), eye.up(), view.forward, camera.horizonColor,
                                            camera.fog ? vec2(camera.fogStart, camera.farClip) : vec2(1e9f, 2e9f),
                                            view.pixelsPerRadian, vec2(float(width), float(height)),
                                            particleFill * float(width) * float(height)};
  const ParticleRenderer::Drawn drawn = particles_.draw(particleSystems_, particleView, *this);
  stats.drawCalls += drawn.draws;
  stats.particlePixels = drawn.pixels;
}

float Renderer::drawReference(int width, int height) {
  Camera* camera = Camera::main();
  if (!camera || width <= 0 || height <= 0) return 0.f;
  glFinish();
  const auto started = std::chrono::steady_clock::now();
  // At the scene's own resolution, as the game draws it.
  const glm::ivec2 scene = bindSceneTarget(width, height);
  const View view = viewOf(*camera, scene.x, scene.y);
  collect(items_, view.eye);
  glViewport(0, 0, scene.x, scene.y);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  reference_.use();
  reference_.set("uViewProj", view.viewProj);
  const Light* light = Light::main();
  reference_.set("uSunDirection", light ? glm::normalize(light->direction()) : glm::normalize(vec3(0.3f, -1.f, 0.4f)));
  for (const Item& item : items_) {
    if (!view.frustum.sees(item.centre, item.radius) || view.tooSmall(item)) continue;
    reference_.set("uModel", item.model);
    reference_.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    glBindVertexArray(item.mesh->vao.id());
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  upscaleScene(width, height);
  glFinish();
  return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace engine
