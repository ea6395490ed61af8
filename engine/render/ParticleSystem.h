#pragma once
// Billboard particles: emitted at a rate and in bursts from the object's origin into a cone about
// `direction`, moved by their speed, gravity and drag in scaled game time, sized and coloured
// over their life, and drawn by the renderer as camera-facing quads in one batch a system. The
// simulation needs no GL, so headless runs play it too. Its own seeded generator: the same seed
// gives the same particles, and the game's random picks are left alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct ParticleBurst {
  SR_RECORD(ParticleBurst)
  float time = 0;  // seconds into the cycle
  int count = 10;

  static void reflect(TypeBuilder<ParticleBurst>& t) {
    SR_FIELD(t, time); SR_FIELD(t, count);
  }
};

// A size (metres across) or colour at a point of a particle's life, 0 born .. 1 gone; between
// keys the value runs straight from one to the next.
struct ParticleSizeKey {
  SR_RECORD(ParticleSizeKey)
  float t = 0;
  float size = 1;

  static void reflect(TypeBuilder<ParticleSizeKey>& t) {
    SR_FIELD(t, t); SR_FIELD(t, size);
  }
};

struct ParticleColorKey {
  SR_RECORD(ParticleColorKey)
  float t = 0;
  vec4 color{1.f};

  static void reflect(TypeBuilder<ParticleColorKey>& t) {
    SR_FIELD(t, t); SR_FIELD(t, color);
  }
};

struct Particle {
  vec3 position{0.f};  // in the world, or in the object's frame when not worldSpace
  vec3 velocity{0.f};
  float age = 0, lifetime = 1;
  float size = 1;      // a factor on the size over life
  float rotation = 0;  // degrees about the view axis
  float spin = 0;      // degrees per second
  float rank = 0;      // a fixed pick in [0, 1): which ones a thinned-out frame keeps
};

class ParticleSystem : public Component {
  SR_COMPONENT(ParticleSystem)
 public:
  static constexpr int kMostParticles = 4096;  // whatever maxParticles asks

  // Playing: a cycle of `duration` seconds, again and again when looping; a one-shot stops
  // emitting at its end and is done once its last particle dies.
  bool playOnEnable = true;
  bool loop = false;
  float duration = 1;
  bool emitting = false;  // game code may switch it to drive the emission itself
  // Emission.
  float rate = 0;  // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 200;
  int seed = 0;  // 0: one pick of the game's generator at Awake
  // Birth.
  vec2 lifetime{1.f, 1.f};    // seconds, from .. to
  vec2 startSpeed{1.f, 1.f};  // m/s
  vec3 direction{0.f, 1.f, 0.f};  // the cone's axis, in the object's frame
  float spread = 30;              // degrees from the axis; 180 all round
  float radius = 0;               // metres round the origin that particles are born in
  vec2 startSize{1.f, 1.f};       // a factor on the size over life, from .. to
  float spin = 0;                 // degrees a second at most, either way
  float inheritVelocity = 0;      // of the emitter's own motion, 0..1 (world space)
  // Motion.
  float gravity = 0;  // times the world's 9.81 m/s² downwards; below 0 rises
  float drag = 0;     // per second: speed loses about drag × v each second
  bool floor = false;        // particles stop falling at the emitter's height (world space)
  float bounce = 0.3f;       // of the speed into the floor that comes back
  // Look.
  std::vector<ParticleSizeKey> sizeOverLife;    // none: 1 m
  std::vector<ParticleColorKey> colorOverLife;  // none: white
  bool additive = false;                        // light adds up (fire, flashes); else blends over
  bool worldSpace = true;                       // particles stay where born, or ride the object
  std::shared_ptr<Sprite> texture;              // white, shaped by its alpha; none: a soft disc

  void Play();   // the cycle from its start, emitting
  void Stop();   // no more emission; what flies lives out its life
  void Clear();  // every particle gone at once
  void Emit(int count);
  bool isPlaying() const { return emitting || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float sizeAt(float life) const;
  vec4 colorAt(float life) const;
  // Where a particle's position is in the world: the object's frame, or none in world space.
  glm::mat4 toWorld() const;

  // Advances the system by dt seconds of game time (Update does it with the frame's).
  void simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Ranges the right way round, a cone direction, keys in order.
  static void validate(const ParticleSystem& p, Problems& problems);
  static void reflect(TypeBuilder<ParticleSystem>& t);

 private:
  float draw();  // uniform in [0, 1)
  float between(vec2 range) { return range.x + (range.y - range.x) * draw(); }
  void spawn(vec3 from, vec3 to, vec3 emitterVelocity);  // born at random along the emitter's path

  std::vector<Particle> particles_;
  std::uint64_t random_ = 0;
  float cycleTime_ = 0;
  float owed_ = 0;  // fraction of a particle the rate has built up
  vec3 lastOrigin_{0.f};
  bool haveOrigin_ = false;
  float floorY_ = 0;
};

}  // namespace engine
