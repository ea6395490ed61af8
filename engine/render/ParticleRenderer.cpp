#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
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

// The default framebuffer's depth format, which a depth copy from it must match.
GLenum screenDepthFormat() {
  GLint depth = 24, stencil = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  if (stencil > 0) return depth == 32 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
  return depth == 16 ? GL_DEPTH_COMPONENT16 : depth == 32 ? GL_DEPTH_COMPONENT32 : GL_DEPTH_COMPONENT24;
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
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  composite_ = GpuProgram((std::string("#version 330 core\n") + shaders::kParticleCompositeVertex).c_str(),
                          (std::string("#version 330 core\n") + shaders::kParticleCompositeFragment).c_str());
  composite_.use();
  composite_.set("uTexture", 0);
  glGenVertexArrays(1, &emptyVao_);
  // Soft pictures seen larger than they are: one bilinear lookup, no mip levels, is enough.
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteFramebuffers(1, &targetFbo_);
  glDeleteTextures(1, &targetColor_);
  glDeleteRenderbuffers(1, &targetDepth_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteSamplers(1, &sampler_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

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
    // it, many times over in a cloud: it fades out from 0.6 of the screen's height to 1.2.
    const float across = 2.f * half * view.pixelsPerRadian / clip.w;
    const float near = std::clamp((1.2f * view.screen.y - across) / (0.6f * view.screen.y), 0.f, 1.f);
    if (near <= 0.f) continue;
    const vec2 centre = (vec2(clip) / clip.w * 0.5f + 0.5f) * view.screen;
    const vec2 lo = glm::clamp(centre - 0.5f * across, vec2(0.f), view.screen);
    const vec2 hi = glm::clamp(centre + 0.5f * across, vec2(0.f), view.screen);
    const float pixels = (hi.x - lo.x) * (hi.y - lo.y);
    if (pixels <= 0.f) continue;  // off the screen
    covered += pixels;
    coverLo_ = glm::min(coverLo_, lo);
    coverHi_ = glm::max(coverHi_, hi);
    seen_.push_back({at, distance, half, near, i});
  }
  return covered;
}

void ParticleRenderer::write(const ParticleSystem& system, const View& view, float share) {
  vertices_.clear();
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

void ParticleRenderer::blendFor(bool additive, bool toTarget) const {
  const GLenum over = additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  if (!toTarget) glBlendFunc(GL_SRC_ALPHA, over);
  else glBlendFuncSeparate(GL_SRC_ALPHA, over, additive ? GL_ZERO : GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

bool ParticleRenderer::bindTarget(const View& view) {
  const glm::ivec2 screen(view.screen), size = (screen + 1) / 2;
  if (size != targetSize_) {
    glDeleteFramebuffers(1, &targetFbo_);
    glDeleteTextures(1, &targetColor_);
    glDeleteRenderbuffers(1, &targetDepth_);
    targetSize_ = size;
    glGenTextures(1, &targetColor_);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = screenDepthFormat();
    const bool stencil = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
    glGenRenderbuffers(1, &targetDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glGenFramebuffers(1, &targetFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              targetDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      log::warn("particles: no half-size target; drawn at the screen's resolution");
      halfResolution = false;
      return false;
    }
  }
  // The particles' rectangle, in whole target pixels, and its twice as large source on the screen.
  targetLo_ = glm::clamp(glm::ivec2(glm::floor(coverLo_ * 0.5f)), glm::ivec2(0), size);
  targetHi_ = glm::clamp(glm::ivec2(glm::ceil(coverHi_ * 0.5f)), glm::ivec2(0), size);
  const glm::ivec2 lo = targetLo_ * 2, hi = glm::min(targetHi_ * 2, screen);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo_);
  glBlitFramebuffer(lo.x, lo.y, hi.x, hi.y, targetLo_.x, targetLo_.y, targetHi_.x, targetHi_.y, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  if (glGetError() != GL_NO_ERROR) {  // the screen's depth is not one the target can take
    log::warn("particles: the scene's depth does not copy to a half-size target; drawn at the screen's resolution");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    halfResolution = false;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glViewport(0, 0, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(targetLo_.x, targetLo_.y, targetHi_.x - targetLo_.x, targetHi_.y - targetLo_.y);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void ParticleRenderer::composite(const View& view) {
  // Over the scene: the target's colour added, the scene kept where the particles leave it.
  const glm::ivec2 screen(view.screen);
  glViewport(0, 0, screen.x, screen.y);
  glEnable(GL_SCISSOR_TEST);
  const glm::ivec2 lo = targetLo_ * 2, hi = glm::min(targetHi_ * 2, screen);
  glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  composite_.use();
  composite_.set("uScreen", vec2(targetSize_ * 2));
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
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
  glBindSampler(0, sampler_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (bool textured : {false, true}) {
    program(textured).use();
    program(textured).set("uViewProj", view.viewProj);
    for (bool additive : {false, true})
      for (bool toTarget : {false, true}) {
        blendFor(additive, toTarget);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
      }
  }
  if (halfResolution && bindTarget(view)) {  // an empty rectangle: no pixel is drawn
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    composite(view);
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
  const auto distance = [&](const ParticleSystem* s) { return glm::distance(s->gameObject().position(), view.eye); };
  // Blended systems far to near, then the glowing ones over them: fire lights its own smoke.
  std::sort(systems.begin(), systems.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
    if (a->additive != b->additive) return b->additive;
    return distance(a) > distance(b);
  });
  covers_.clear();
  coverLo_ = view.screen;
  coverHi_ = vec2(0.f);
  for (const ParticleSystem* system : systems) drawn.pixels += covers_.emplace_back(gather(*system, view));
  if (drawn.pixels <= 0.f) return drawn;
  // The half-size target blends a quarter of the pixels.
  const bool toTarget = halfResolution && bindTarget(view);
  const float cost = toTarget ? 0.25f : 1.f;
  const float thinning = drawn.pixels * cost > view.fillBudget ? view.fillBudget / (drawn.pixels * cost) : 1.f;
  // What a system keeps: the frame's share, but never so few that a cloud falls apart, and all
  // of those that cost next to nothing (sparks, flying stones).
  const auto shareOf = [&](const ParticleSystem& system, float pixels) {
    if (thinning >= 1.f || pixels * cost < 0.05f * view.fillBudget) return 1.f;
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
  glBindSampler(0, sampler_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (std::size_t k = 0; k < systems.size(); ++k) {
    const ParticleSystem* system = systems[k];
    gather(*system, view);
    write(*system, view, shareOf(*system, covers_[k]));
    if (vertices_.empty()) continue;
    // A fresh buffer each draw, so the driver never waits for the last one to be read.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    blendFor(system->additive, toTarget);
    program(system->texture != nullptr).use();
    if (system->texture) glBindTexture(GL_TEXTURE_2D, textures.texture(system->texture));
    glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawn.draws;
  }
  if (toTarget) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    composite(view);
    ++drawn.draws;
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return drawn;
}

}  // namespace engine
