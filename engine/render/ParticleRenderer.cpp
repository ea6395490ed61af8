#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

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

ParticleRenderer::ParticleRenderer() : softDisc_(softDiscSprite()) {
  const std::string head = "#version 330 core\n";
  program_ = GpuProgram((head + shaders::kParticleVertex).c_str(), (head + shaders::kParticleFragment).c_str());
  program_.use();
  program_.set("uTexture", 0);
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
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void ParticleRenderer::write(const ParticleSystem& system, const View& view) {
  vertices_.clear();
  order_.clear();
  const std::vector<Particle>& particles = system.particles();
  const glm::mat4 toWorld = system.toWorld();
  const bool local = !system.worldSpace;
  const float scale = local ? glm::length(vec3(toWorld[0])) : 1.f;
  for (std::uint32_t i = 0; i < particles.size(); ++i) {
    const vec3 at = local ? vec3(toWorld * vec4(particles[i].position, 1.f)) : particles[i].position;
    const float ahead = glm::dot(at - view.eye, view.forward);
    if (ahead < -4.f) continue;  // behind the camera
    order_.emplace_back(glm::distance(at, view.eye), i);
  }
  // Blended particles far to near; light adds up in any order.
  if (!system.additive)
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const float fogSpan = std::max(view.fogRange.y - view.fogRange.x, 1.f);
  for (const auto& [distance, i] : order_) {
    const Particle& p = particles[i];
    const float life = p.age / p.lifetime;
    const vec3 at = local ? vec3(toWorld * vec4(p.position, 1.f)) : p.position;
    const float half = 0.5f * system.sizeAt(life) * p.size * scale;
    vec4 color = system.colorAt(life);
    float fog = std::clamp((distance - view.fogRange.x) / fogSpan, 0.f, 1.f);
    fog *= fog;
    if (system.additive) color = vec4(vec3(color) * (1.f - fog), color.a);
    else color = vec4(glm::mix(vec3(color), view.fogColor, fog), color.a);
    const float turn = glm::radians(p.rotation), c = std::cos(turn), s = std::sin(turn);
    const vec3 right = (view.right * c + view.up * s) * half, up = (view.up * c - view.right * s) * half;
    const std::uint32_t packed = packColor(color);
    vertices_.push_back({at - right - up, vec2(0.f, 1.f), packed});
    vertices_.push_back({at + right - up, vec2(1.f, 1.f), packed});
    vertices_.push_back({at + right + up, vec2(1.f, 0.f), packed});
    vertices_.push_back({at - right + up, vec2(0.f, 0.f), packed});
  }
}

int ParticleRenderer::draw(std::vector<const ParticleSystem*>& systems, const View& view, Renderer& textures) {
  if (systems.empty()) return 0;
  const auto distance = [&](const ParticleSystem* s) { return glm::distance(s->gameObject().position(), view.eye); };
  // Blended systems far to near, then the glowing ones over them: fire lights its own smoke.
  std::sort(systems.begin(), systems.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
    if (a->additive != b->additive) return b->additive;
    return distance(a) > distance(b);
  });
  int draws = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  program_.use();
  program_.set("uViewProj", view.viewProj);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (const ParticleSystem* system : systems) {
    write(*system, view);
    if (vertices_.empty()) continue;
    // A fresh buffer each draw, so the driver never waits for the last one to be read.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBlendFunc(GL_SRC_ALPHA, system->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, textures.texture(system->texture ? system->texture : softDisc_));
    glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++draws;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return draws;
}

}  // namespace engine
