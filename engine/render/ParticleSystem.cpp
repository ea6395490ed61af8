#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Finds the first key at or past `life` and mixes from the key before it. Keys must be sorted by
// t. Sizes 1 at t 0 and 3 at t 0.5 give 2 at life 0.25. Outside the keys the end values hold, and
// two keys at nearly the same t make a step instead of a division by zero.
template <class Key, class V, class Get> V keyed(const std::vector<Key>& keys, float life, V none, Get value) {
  if (keys.empty()) return none;
  if (life <= keys.front().t) return value(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (life > keys[i].t) continue;
    const Key &a = keys[i - 1], &b = keys[i];
    const float span = b.t - a.t;
    return glm::mix(value(a), value(b), span > 1e-6f ? (life - a.t) / span : 1.f);
  }
  return value(keys.back());
}

}  // namespace

float ParticleSystem::sizeAt(float life) const {
  return keyed(sizeOverLife, life, 1.f, [](const ParticleSizeKey& k) { return k.size; });
}

vec4 ParticleSystem::colorAt(float life) const {
  return keyed(colorOverLife, life, vec4(1.f), [](const ParticleColorKey& k) { return k.color; });
}

glm::mat4 ParticleSystem::toWorld() const { return worldSpace ? glm::mat4(1.f) : gameObject().localToWorld(); }

float ParticleSystem::draw() {
  // xorshift64*, mapped to [0, 1) the same way on every machine.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  // The shift leaves the top 24 bits, which a float holds exactly, so the largest result is 1 -
  // 2^-24 and never rounds up to 1.
  return float((random_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

void ParticleSystem::Awake() {
  const std::uint64_t s = seed != 0 ? std::uint64_t(seed) : std::uint64_t(Random::range(1, 1 << 30));
  random_ = s * 0x9E3779B97F4A7C15ull + 1;
}

void ParticleSystem::OnEnable() {
  haveOrigin_ = false;
  if (playOnEnable) Play();
  RenderRegistry::particleSystems().add(*this);
}

void ParticleSystem::OnDisable() { RenderRegistry::particleSystems().remove(*this); }

// Particles already in flight stay; only the cycle and the owed fraction start over.
void ParticleSystem::Play() {
  cycleTime_ = 0;
  owed_ = 0;
  emitting = true;
}

void ParticleSystem::Stop() { emitting = false; }

void ParticleSystem::Clear() { particles_.clear(); }

// Works whether or not the system is emitting, but the particle cap still applies. The particles
// inherit no emitter velocity.
void ParticleSystem::Emit(int count) {
  const vec3 at = gameObject().position();
  for (int i = 0; i < count; ++i) spawn(at, at, vec3(0.f));
}

void ParticleSystem::Update() { simulate(Time::deltaTime()); }

void ParticleSystem::spawn(vec3 from, vec3 to, vec3 emitterVelocity) {
  const int cap = std::clamp(maxParticles, 0, kMostParticles);
  // At the cap the birth is dropped before any random number is drawn.
  if (int(particles_.size()) >= cap) return;
  Particle p;
  // A direction in the cone: uniform over the cap of the sphere it cuts out.
  const float cosSpread = std::cos(glm::radians(std::clamp(spread, 0.f, 180.f)));
  // Equal steps of z cut equal areas from a sphere, so a uniform z spreads directions evenly. A
  // spread of 60 degrees draws z between 0.5 and 1.
  const float z = 1.f - draw() * (1.f - cosSpread), around = draw() * glm::two_pi<float>();
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  const vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : kUp;
  // Near vertical, the cross product with kUp shrinks towards zero and could not be normalized, so
  // kRight stands in.
  const vec3 side = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, kUp)) : kRight;
  const vec3 other = glm::cross(axis, side);
  vec3 heading = axis * z + (side * std::cos(around) + other * std::sin(around)) * r;
  // Born inside a ball round the origin, the more often nearer its rim.
  const float u = draw(), v = draw(), w = draw();
  const float theta = u * glm::two_pi<float>(), phi = std::acos(2.f * v - 1.f);
  // The cube root makes births even by volume: w = 0.125 gives half the radius, which encloses an
  // eighth of the ball.
  vec3 offset = radius * std::cbrt(w) * vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
  const float speed = between(startSpeed);
  if (worldSpace) {
    const quat turn = gameObject().rotation();
    heading = turn * heading;
    offset = turn * offset;
    p.position = glm::mix(from, to, draw()) + offset;
    p.velocity = heading * speed + emitterVelocity * inheritVelocity;
  } else {
    p.position = offset;
    p.velocity = heading * speed;
  }
  p.lifetime = std::max(between(lifetime), 1e-3f);
  p.size = between(startSize);
  p.rotation = draw() * 360.f;
  p.spin = (draw() * 2.f - 1.f) * spin;
  p.rank = draw();
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.f) return;  // paused: everything holds still
  const vec3 origin = gameObject().position();
  // Born along the way the emitter came this frame, unless it jumped (a teleport).
  const bool moved = haveOrigin_ && glm::distance(origin, lastOrigin_) < 3.f;
  const vec3 from = moved ? lastOrigin_ : origin;
  // The early return above keeps dt positive here, so the division holds.
  const vec3 emitterVelocity = moved ? (origin - lastOrigin_) / dt : vec3(0.f);
  // Recorded even when not emitting, so emission that resumes later starts from last frame's
  // position rather than from where it stopped.
  lastOrigin_ = origin;
  haveOrigin_ = true;

  // Age and move what flies; what has lived its life goes (swapped out, order does not matter).
  const vec3 fall = worldSpace ? vec3(0.f, -gravity * kGravity, 0.f)
                               : glm::inverse(gameObject().rotation()) * vec3(0.f, -gravity * kGravity, 0.f);
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp stops a large drag or a long frame from
  // reversing it.
  const float keep = std::max(0.f, 1.f - drag * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      // The index stays put, because the particle swapped into this slot has not been stepped yet.
      continue;
    }
    // Velocity changes before position, so this step already moves with the new speed. `fall` is
    // in the same frame as the velocity.
    p.velocity = (p.velocity + fall * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    if (floor && worldSpace && p.position.y < floorY_) {
      p.position.y = floorY_;
      if (p.velocity.y < 0.f) p.velocity = vec3(p.velocity.x * 0.6f, -p.velocity.y * bounce, p.velocity.z * 0.6f);
      p.spin *= 0.6f;
    }
    ++i;
  }
  if (!emitting) return;

  // Bursts due in [cycle time, cycle time + dt), across the cycle's end when looping.
  floorY_ = origin.y;
  const float length = std::max(duration, 1e-3f);
  float start = cycleTime_, left = dt;
  // With duration 1, cycle time 0.9 and dt 0.3, the passes cover 0.9 to 1, then 0 to 0.2.
  // Half-open windows keep a burst on a frame boundary from firing twice. Four passes at most
  // bound the work when dt spans many short cycles.
  for (int wraps = 0; left > 0.f && wraps < 4; ++wraps) {
    const float end = std::min(start + left, length);
    for (const ParticleBurst& b : bursts)
      if (b.time >= start && b.time < end)
        for (int k = 0; k < b.count; ++k) spawn(origin, origin, emitterVelocity);
    left -= end - start;
    start = end;
    if (end < length) break;
    if (!loop) {
      emitting = false;
      break;
    }
    start = 0;
  }
  // A one-shot that just ended leaves start equal to length, which wraps to 0 here.
  cycleTime_ = std::fmod(start, length);
  // At rate 25 and dt 0.1, 2.5 are owed: two are born and 0.5 carries over, so the next such frame
  // bears three. Births refused at the cap are not owed again.
  owed_ += std::max(rate, 0.f) * dt;
  const int due = int(owed_);
  owed_ -= float(due);
  for (int k = 0; k < due; ++k) spawn(from, origin, emitterVelocity);
}

// Only reports problems and changes nothing; spawn itself clamps maxParticles and replaces a zero
// direction with kUp.
void ParticleSystem::validate(const ParticleSystem& p, Problems& problems) {
  const auto ordered = [&](vec2 r, const char* name) {
    if (r.x > r.y || r.x < 0.f) problems.add(p.gameObject(), std::string("ParticleSystem ") + name + " runs backwards or below 0");
  };
  ordered(p.lifetime, "lifetime");
  ordered(p.startSpeed, "startSpeed");
  ordered(p.startSize, "startSize");
  if (glm::length(p.direction) < 1e-6f) problems.add(p.gameObject(), "ParticleSystem direction is zero");
  if (p.maxParticles > kMostParticles)
    problems.add(p.gameObject(), "ParticleSystem maxParticles above " + std::to_string(kMostParticles));
  // Equal times pass, since keyed treats them as a step; a decreasing time would break its search.
  const auto inOrder = [&](const auto& keys, const char* name) {
    for (std::size_t i = 1; i < keys.size(); ++i)
      if (keys[i].t < keys[i - 1].t) problems.add(p.gameObject(), std::string("ParticleSystem ") + name + " keys out of order");
  };
  inOrder(p.sizeOverLife, "sizeOverLife");
  inOrder(p.colorOverLife, "colorOverLife");
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  SR_FIELD(t, playOnEnable); SR_FIELD(t, loop);
  SR_FIELD(t, duration); SR_FIELD(t, emitting);
  SR_FIELD(t, rate); SR_FIELD(t, bursts);
  SR_FIELD(t, maxParticles); SR_FIELD(t, seed);
  SR_FIELD(t, lifetime); SR_FIELD(t, startSpeed);
  SR_FIELD(t, direction); SR_FIELD(t, spread);
  SR_FIELD(t, radius); SR_FIELD(t, startSize);
  SR_FIELD(t, spin); SR_FIELD(t, inheritVelocity);
  SR_FIELD(t, gravity); SR_FIELD(t, drag);
  SR_FIELD(t, floor); SR_FIELD(t, bounce);
  SR_FIELD(t, sizeOverLife); SR_FIELD(t, colorOverLife);
  SR_FIELD(t, additive); SR_FIELD(t, worldSpace);
  SR_FIELD(t, texture);
  t.readOnly("particleCount", &ParticleSystem::particleCount).readOnly("isPlaying", &ParticleSystem::isPlaying);
  t.method("Play", &ParticleSystem::Play).method("Stop", &ParticleSystem::Stop);
  t.method("Clear", &ParticleSystem::Clear).method("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
