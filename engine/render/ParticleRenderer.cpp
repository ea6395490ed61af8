#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSprites.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::uint32_t packColor(vec4 c) {
  const auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace

ParticleRenderer::ParticleRenderer() {
  for (bool textured : {false, true}) {
    const std::string head = std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "");
    GpuProgram& p = program(textured);
    p = GpuProgram((head + shaders::kParticleVertex).c_str(), (head + shaders::kParticleFragment).c_str());
    p.use();
    if (textured) p.set("uTexture", 0);
  }
  // Every quad's six corners, once for the most particles a system may hold.
  std::vector<std::uint16_t> indices;
  indices.reserve(std::size_t(ParticleSystem::kMostParticles) * 6);
  for (std::uint16_t q = 0; q < ParticleSystem::kMostParticles; ++q) {
    const std::uint16_t v = std::uint16_t(q * 4);
    for (std::uint16_t i : {v, std::uint16_t(v + 1), std::uint16_t(v + 2), v, std::uint16_t(v + 2), std::uint16_t(v + 3)})
      indices.push_back(i);
  }
  vao_ = GlObject::vertexArray();
  glBindVertexArray(vao_.id());
  vbo_ = GlObject::buffer();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  ibo_ = GlObject::buffer();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  // Soft pictures seen larger than they are: one bilinear lookup, no mip levels, is enough.
  sampler_ = GlObject::sampler();
  glSamplerParameteri(sampler_.id(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_.id(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_.id(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_.id(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ParticleRenderer::~ParticleRenderer() = default;

float ParticleRenderer::gather(const ParticleSystem& system, const View& view) {
  seen_.clear();
  const std::vector<Particle>& particles = system.particles();
  const glm::mat4 toWorld = system.toWorld();
  const bool local = !system.worldSpace;
  const float scale = local ? glm::length(vec3(toWorld[0])) : 1.f;
  float covered = 0;
  for (std::uint32_t i = 0; i < particles.size(); ++i) {
    const Particle& p = particles[i];
    const vec3 born = local ? vec3(toWorld * vec4(p.position, 1.f)) : p.position;
    const float half = 0.5f * system.sizeAt(p.age / p.lifetime) * p.size * scale;
    const float distance = glm::distance(born, view.eye);
    // Pulled towards the eye by half its size, so a big puff meets the ground behind it, not in
    // a hard line across its middle.
    const vec3 at = born + (view.eye - born) * (std::min(half, distance * 0.5f) / std::max(distance, 1e-3f));
    const vec4 clip = view.viewProj * vec4(at, 1.f);
    if (clip.w < 0.3f) continue;  // behind the eye, or at it
    // A quad facing the eye is a square on the screen. One about to be flown through would fill
    // it, many times over in a cloud: it fades out from half the screen's height to all of it.
    const float across = 2.f * half * view.pixelsPerRadian / clip.w;
    const float near = std::clamp((view.screen.y - across) / (0.5f * view.screen.y), 0.f, 1.f);
    if (near <= 0.f) continue;
    const vec2 centre = (vec2(clip) / clip.w * 0.5f + 0.5f) * view.screen;
    const vec2 lo = glm::clamp(centre - 0.5f * across, vec2(0.f), view.screen);
    const vec2 hi = glm::clamp(centre + 0.5f * across, vec2(0.f), view.screen);
    const float pixels = (hi.x - lo.x) * (hi.y - lo.y);
    if (pixels <= 0.f) continue;  // off the screen
    covered += pixels;
    seen_.push_back({at, distance, half, near, i});
  }
  return covered;
}

void ParticleRenderer::write(const ParticleSystem& system, const View& view, float share) {
  const std::vector<Particle>& particles = system.particles();
  // Blended particles far to near; light adds up in any order.
  if (!system.additive)
    std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) { return a.distance > b.distance; });
  const float fogSpan = std::max(view.fogRange.y - view.fogRange.x, 1.f);
  for (const Seen& s : seen_) {
    const Particle& p = particles[s.index];
    if (p.rank >= share) continue;  // thinned out this frame
    vec4 color = system.colorAt(p.age / p.lifetime);
    float alpha = color.a * s.near;
    // What the dropped ones would have added: as many layers of light, or of haze.
    if (share < 1.f) alpha = system.additive ? alpha / share : 1.f - std::pow(1.f - std::min(alpha, 0.999f), 1.f / share);
    float fog = std::clamp((s.distance - view.fogRange.x) / fogSpan, 0.f, 1.f);
    fog *= fog;
    if (system.additive) color = vec4(vec3(color) * (1.f - fog), alpha);
    else color = vec4(glm::mix(vec3(color), view.fogColor, fog), alpha);
    const float turn = glm::radians(p.rotation), c = std::cos(turn), si = std::sin(turn);
    const vec3 right = (view.right * c + view.up * si) * s.half, up = (view.up * c - view.right * si) * s.half;
    const std::uint32_t packed = packColor(color);
    vertices_.push_back({s.at - right - up, vec2(0.f, 1.f), packed});
    vertices_.push_back({s.at + right - up, vec2(1.f, 1.f), packed});
    vertices_.push_back({s.at + right + up, vec2(1.f, 0.f), packed});
    vertices_.push_back({s.at - right + up, vec2(0.f, 0.f), packed});
  }
}

void ParticleRenderer::warmUp(const View& view, Renderer& textures) {
  // Software GL compiles its pixel code for each blending at the first draw that uses it, and
  // makes a texture's smaller levels with code of its own: a frame's worth of time, better spent
  // before any blast than in its first frame.
  warm_ = true;
  for (const std::string& name : particleSpriteNames()) {
    try {
      textures.texture(Assets::load<Sprite>(name));
    } catch (const std::exception&) {  // the render types were never registered: nothing to upload
    }
  }
  const Vertex nothing{view.eye + view.forward, vec2(0.f), 0u};
  vertices_.assign(4, nothing);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, sampler_.id());
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (bool textured : {false, true}) {
    program(textured).use();
    program(textured).set("uViewProj", view.viewProj);
    for (GLenum over : {GL_ONE_MINUS_SRC_ALPHA, GL_ONE}) {
      glBlendFunc(GL_SRC_ALPHA, over);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

ParticleRenderer::Drawn ParticleRenderer::draw(std::vector<const ParticleSystem*>& systems, const View& view,
                                               Renderer& textures) {
  Drawn drawn;
  if (!warm_) warmUp(view, textures);
  if (systems.empty()) return drawn;
  // Blended systems far to near, then the glowing ones over them: fire lights its own smoke. Those
  // a few metres apart (one blast's parts) go by picture, so that alike ones share a draw.
  const auto depth = [&](const ParticleSystem* s) {
    return -std::floor(glm::distance(s->gameObject().position(), view.eye) / kSameDepth);
  };
  std::sort(systems.begin(), systems.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
    const auto picture = [](const ParticleSystem* s) { return reinterpret_cast<std::uintptr_t>(s->texture.get()); };
    return std::tuple(a->additive, depth(a), picture(a)) < std::tuple(b->additive, depth(b), picture(b));
  });
  covers_.clear();
  for (const ParticleSystem* system : systems) drawn.pixels += covers_.emplace_back(gather(*system, view));
  const float thinning = drawn.pixels > view.fillBudget ? view.fillBudget / drawn.pixels : 1.f;
  // What a system keeps: the frame's share, but never so few that a cloud falls apart, and all
  // of those that cost next to nothing (sparks, flying stones).
  const auto shareOf = [&](const ParticleSystem& system, float pixels) {
    if (thinning >= 1.f || pixels < 0.05f * view.fillBudget) return 1.f;
    return std::min(1.f, std::max(thinning, kFewestKept / float(std::max(system.particleCount(), 1))));
  };
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (bool textured : {false, true}) {
    program(textured).use();
    program(textured).set("uViewProj", view.viewProj);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, sampler_.id());
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  // Every system's quads in one buffer; neighbours blended and pictured alike in one draw.
  struct Run {
    const ParticleSystem* system;
    GLint first;
    GLsizei quads;
  };
  std::vector<Run> runs;
  vertices_.clear();
  for (std::size_t k = 0; k < systems.size(); ++k) {
    const ParticleSystem* system = systems[k];
    gather(*system, view);
    const auto first = GLint(vertices_.size());
    write(*system, view, shareOf(*system, covers_[k]));
    const auto quads = GLsizei((GLint(vertices_.size()) - first) / 4);
    if (quads == 0) continue;
    Run* last = runs.empty() ? nullptr : &runs.back();
    if (last && last->system->additive == system->additive && last->system->texture == system->texture &&
        last->quads + quads <= ParticleSystem::kMostParticles)
      last->quads += quads;
    else
      runs.push_back({system, first, quads});
  }
  // A fresh buffer each frame, so the driver never waits for the last one to be read.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (const Run& run : runs) {
    glBlendFunc(GL_SRC_ALPHA, run.system->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    program(run.system->texture != nullptr).use();
    if (run.system->texture) glBindTexture(GL_TEXTURE_2D, textures.texture(run.system->texture));
    glDrawElementsBaseVertex(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT, nullptr, run.first);
    ++drawn.draws;
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return drawn;
}

}  // namespace engine
