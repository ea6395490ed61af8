// The particle simulation as headless runs play it: no GL, the game's scaled time.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSprites.h"
#include "engine/render/ParticleSystem.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::ParticleSystem;
using engine::vec2;
using engine::vec3;
using engine::vec4;

class Particles : public test::RenderTest {
 protected:
  // A system on a new object, set up by `setUp` before it wakes.
  template <class F> ParticleSystem& system(F setUp, vec3 at = vec3(0.f)) {
    engine::SceneObject& o = rt.createObject("Emitter", nullptr, true);
    o.setPosition(at);
    auto& p = o.addComponent<ParticleSystem>();
    p.seed = 5;
    setUp(p);
    rt.spawn(o);
    return p;
  }
  void seconds(float s) { run(int(std::lround(s * 60.f))); }
};

// Asks for far more than any cap: a burst of 20,000 and then 100,000 a second for 30 frames, about
// 70,000 in all. With a life of 10 s none die meanwhile, so the highest count is the cap itself.
TEST_F(Particles, TheCapHoldsWhateverTheRateAndBursts) {
  const struct {
    int maxParticles;
    int cap;
  } cases[] = {{50, 50}, {0, 0}, {100000, ParticleSystem::kMostParticles}};
  for (const auto& c : cases) {
    ParticleSystem& p = system([&](ParticleSystem& s) {
      s.loop = true;
      s.rate = 100000;
      s.bursts = {{0.f, 20000}};
      s.lifetime = vec2(10.f);
      s.maxParticles = c.maxParticles;
    });
    int most = 0;
    for (int i = 0; i < 30; ++i) {
      run(1);
      // The highest count over all frames is kept, so that passing the cap for a single frame
      // would show too.
      most = std::max(most, p.particleCount());
    }
    EXPECT_EQ(most, c.cap) << "maxParticles " << c.maxParticles;
    // The destroyed system gets a frame in which to go, so each case starts without the one before
    // it.
    rt.destroy(p.gameObject());
    run(1);
  }
}

TEST_F(Particles, EachLivesItsLifetimeAndThenGoes) {
  ParticleSystem& burst = system([](ParticleSystem& s) {
    s.bursts = {{0.f, 10}};
    s.lifetime = vec2(0.5f);
  });
  seconds(0.4f);
  EXPECT_EQ(burst.particleCount(), 10);
  // Now 0.6 s in, past the 0.5 s lifetime. The burst was at time 0, so all ten are gone together.
  seconds(0.2f);
  EXPECT_EQ(burst.particleCount(), 0);

  // A steady stream holds about rate × lifetime.
  ParticleSystem& stream = system([](ParticleSystem& s) {
    s.loop = true;
    s.rate = 60;
    s.lifetime = vec2(1.f);
  });
  // After 3 s the first particles are long dead and births balance deaths: 60 a second × 1 s = 60.
  // The margin of 2 covers births and deaths that fall on a frame's edge.
  seconds(3);
  EXPECT_NEAR(stream.particleCount(), 60, 2);
}

TEST_F(Particles, AOneShotEndsAndStaysEndedWhileALoopGoesOnBurstingEachCycle) {
  ParticleSystem& once = system([](ParticleSystem& s) {
    s.duration = 1;
    s.rate = 20;
    s.lifetime = vec2(0.5f);
  });
  seconds(0.9f);
  EXPECT_TRUE(once.emitting);
  EXPECT_GT(once.particleCount(), 0);
  // Now 1.6 s in: emission stopped at 1 s, and the last particles, with 0.5 s to live, were gone
  // by about 1.5 s.
  seconds(0.7f);
  EXPECT_FALSE(once.emitting);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.particleCount(), 0);
  seconds(2);
  EXPECT_EQ(once.particleCount(), 0) << "a one-shot never starts again by itself";

  once.Play();
  seconds(0.3f);
  EXPECT_GT(once.particleCount(), 0) << "Play starts it again";

  ParticleSystem& looping = system([](ParticleSystem& s) {
    s.loop = true;
    s.duration = 0.5f;
    s.bursts = {{0.f, 5}, {0.25f, 1}};
    s.lifetime = vec2(10.f);
  });
  seconds(2.1f);  // cycles start at 0, 0.5, 1, 1.5 and 2
  // Five cycle starts give 5 × 5 = 25. The single particles come at 0.25, 0.75, 1.25 and 1.75,
  // which adds 4; the next is due at 2.25. None of the 29 has reached its 10 s lifetime.
  EXPECT_EQ(looping.particleCount(), 5 * 5 + 4);
}

TEST_F(Particles, PausedTimeFreezesThemAndHalfTimeMovesThemHalfAsFar) {
  const auto make = [&] {
    return &system([](ParticleSystem& s) {
      s.bursts = {{0.f, 20}};
      s.lifetime = vec2(5.f);
      s.startSpeed = vec2(4.f);
      s.gravity = 1;
    });
  };
  ParticleSystem& p = *make();
  run(2);
  // A copy, not a reference: it has to keep the old positions while the system goes on.
  const std::vector<engine::Particle> before = p.particles();
  engine::Time::setTimeScale(0.f);
  seconds(1);
  ASSERT_EQ(p.particles().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Exact equality is meant: with no time passing, nothing may be recomputed into a slightly
    // different value.
    EXPECT_EQ(p.particles()[i].position, before[i].position);
    EXPECT_EQ(p.particles()[i].age, before[i].age);
  }
  engine::Time::setTimeScale(0.5f);
  seconds(1);
  // The paused second adds nothing to the age, and the second at half speed adds 0.5.
  EXPECT_NEAR(p.particles()[0].age, before[0].age + 0.5f, 1e-3f);

  // Nothing bursts while paused: a paused system that has not yet run keeps none.
  engine::Time::setTimeScale(0.f);
  ParticleSystem& waiting = *make();
  seconds(1);
  EXPECT_EQ(waiting.particleCount(), 0);
  engine::Time::setTimeScale(1.f);
  run(1);
  // The burst due at time 0 was held back, not lost: it comes in the first frame in which time
  // passes.
  EXPECT_EQ(waiting.particleCount(), 20);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
  // Returns a copy of the particles. Systems from earlier calls stay in the scene and keep
  // running, so equal results also show that systems do not disturb one another's random numbers.
  const auto play = [&](int seed) {
    ParticleSystem& p = system([&](ParticleSystem& s) {
      s.loop = true;
      s.rate = 50;
      s.bursts = {{0.f, 10}};
      s.lifetime = vec2(0.5f, 2.f);
      s.startSpeed = vec2(1.f, 8.f);
      s.spread = 60;
      s.radius = 1;
      s.seed = seed;
    });
    seconds(1.5f);
    return p.particles();
  };
  const auto a = play(3), b = play(3), c = play(4);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  ASSERT_FALSE(c.empty());
  EXPECT_NE(a.front().position, c.front().position);

  // Seed 0 takes its seed from the game's generator, so the game's seed decides.
  const auto fromGame = [&](std::uint64_t gameSeed) {
    // The game's generator is seeded immediately before each play, so the system's own seed is
    // drawn from the same state. Anything drawn in between would change the result.
    engine::Random::seed(gameSeed);
    return play(0);
  };
  const auto d = fromGame(9), e = fromGame(9), f = fromGame(10);
  ASSERT_EQ(d.size(), e.size());
  EXPECT_EQ(d.back().position, e.back().position);
  EXPECT_NE(d.back().position, f.back().position);
}

TEST_F(Particles, TheyFlyWithinTheConeFallAndStopAtTheFloor) {
  ParticleSystem& p = system(
      [](ParticleSystem& s) {
        s.bursts = {{0.f, 200}};
        s.maxParticles = 200;
        s.lifetime = vec2(10.f);
        s.startSpeed = vec2(5.f);
        s.direction = vec3(1.f, 0.f, 0.f);
        s.spread = 20;
      },
      vec3(0, 10, 0));
  run(1);
  for (const engine::Particle& q : p.particles()) {
    // The direction is +X, so the x of the unit velocity is the cosine of the angle from the axis.
    // Rounding can push it slightly above 1, where acos gives NaN, hence the clamp.
    const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(q.velocity).x, -1.f, 1.f)));
    EXPECT_LE(angle, 20.01f);
  }

  ParticleSystem& falling = system(
      [](ParticleSystem& s) {
        s.bursts = {{0.f, 3}};
        s.lifetime = vec2(10.f);
        s.startSpeed = vec2(0.f);
        s.gravity = 1;
      },
      vec3(0, 50, 0));
  seconds(1);
  // Fell about g t² / 2 in its first second (the first frame's emission starts it late).
  EXPECT_NEAR(falling.particles()[0].position.y, 50.f - 0.5f * 9.81f, 0.3f);

  ParticleSystem& floored = system(
      [](ParticleSystem& s) {
        s.bursts = {{0.f, 30}};
        s.lifetime = vec2(10.f);
        s.startSpeed = vec2(3.f, 9.f);
        s.gravity = 1;
        s.floor = true;
      },
      vec3(0, 2, 0));
  seconds(3);
  // The floor lies at the emitter's own height, here 2, not at the world's zero.
  for (const engine::Particle& q : floored.particles()) EXPECT_GE(q.position.y, 2.f);
}

TEST_F(Particles, SizeAndColourFollowTheirKeysOverLife) {
  ParticleSystem& p = system([](ParticleSystem& s) {
    s.sizeOverLife = {{0.f, 1.f}, {0.5f, 3.f}, {1.f, 2.f}};
    // Between keys the values are linear. At life 0.5 the colour is (0.5 - 0.2) / 0.8 = 0.375 of
    // the way to blue, which leaves red and alpha at 0.625. At life 0.1 the size is 1 + 2 × 0.2 =
    // 1.4.
    s.colorOverLife = {{0.2f, vec4(1.f, 0.f, 0.f, 1.f)}, {1.f, vec4(0.f, 0.f, 1.f, 0.f)}};
  });
  const struct {
    float life, size;
    vec4 color;
  } cases[] = {{0.f, 1.f, {1, 0, 0, 1}},
               {0.1f, 1.4f, {1, 0, 0, 1}},  // before the first colour key: that key's
               {0.5f, 3.f, {0.625f, 0, 0.375f, 0.625f}},
               {0.75f, 2.5f, {0.3125f, 0, 0.6875f, 0.3125f}},
               {1.f, 2.f, {0, 0, 1, 0}}};
  for (const auto& c : cases) {
    EXPECT_NEAR(p.sizeAt(c.life), c.size, 1e-5f) << "at " << c.life;
    EXPECT_LT(glm::length(p.colorAt(c.life) - c.color), 1e-5f) << "at " << c.life;
  }
}

TEST_F(Particles, LocalParticlesRideTheirObjectWorldParticlesStayBehind) {
  const auto make = [&](bool world) {
    return &system([&](ParticleSystem& s) {
      s.bursts = {{0.f, 1}};
      s.lifetime = vec2(10.f);
      s.startSpeed = vec2(0.f);
      s.worldSpace = world;
    });
  };
  ParticleSystem* world = make(true);
  ParticleSystem* local = make(false);
  // Both must emit at the origin before their objects move. Their start speed is 0, so any later
  // shift comes from the object.
  run(1);
  world->gameObject().setPosition(vec3(10, 0, 0));
  local->gameObject().setPosition(vec3(10, 0, 0));
  run(1);
  // toWorld() hides the difference between the two kinds: it takes a stored position to the world
  // for either, so one lambda serves both.
  const auto where = [](const ParticleSystem& s) { return vec3(s.toWorld() * vec4(s.particles()[0].position, 1.f)); };
  EXPECT_LT(glm::length(where(*world)), 1e-4f);
  EXPECT_LT(glm::length(where(*local) - vec3(10, 0, 0)), 1e-4f);
}

TEST_F(Particles, TheValidatorNamesBadSettings) {
  const struct {
    const char* what;
    void (*spoil)(ParticleSystem&);
  } cases[] = {{"lifetime", [](ParticleSystem& s) { s.lifetime = vec2(2.f, 1.f); }},
               {"startSpeed", [](ParticleSystem& s) { s.startSpeed = vec2(-1.f, 1.f); }},
               {"direction", [](ParticleSystem& s) { s.direction = vec3(0.f); }},
               {"maxParticles", [](ParticleSystem& s) { s.maxParticles = 100000; }},
               {"sizeOverLife", [](ParticleSystem& s) { s.sizeOverLife = {{0.5f, 1.f}, {0.2f, 2.f}}; }}};
  for (const auto& c : cases) {
    // A new system for each case, so only one setting is wrong at a time. The first validation
    // must leave problems empty, or the count of one line below would not hold.
    ParticleSystem& p = system([](ParticleSystem&) {});
    engine::Problems problems;
    ParticleSystem::validate(p, problems);
    EXPECT_TRUE(problems.empty()) << "a fresh system is sound";
    c.spoil(p);
    ParticleSystem::validate(p, problems);
    ASSERT_EQ(problems.lines().size(), 1u) << c.what;
    EXPECT_NE(problems.lines()[0].find(c.what), std::string::npos) << problems.lines()[0];
  }
}

TEST_F(Particles, TheirPicturesAreMadeInCodeAndComeBackAfterTheAssetsAreCleared) {
  for (const std::string& name : engine::particleSpriteNames()) {
    const auto first = engine::Assets::load<engine::Sprite>(name);
    ASSERT_GT(first->width, 0) << name;
    EXPECT_EQ(first->pixel(0, 0).a, 0.f) << name << " fades out before its edge";
    // Comparing pointers shows that the second load came from the cache. After clear() only the
    // pixels are compared, because the picture is a new object; `first` keeps the old one alive.
    EXPECT_EQ(engine::Assets::load<engine::Sprite>(name), first) << "made once";
    engine::Assets::clear();
    EXPECT_EQ(engine::Assets::load<engine::Sprite>(name)->pixels, first->pixels) << name << " is made again";
  }
  // The clears above are not limited to sprites, so the meshes are registered again for tests that
  // run later in the same process.
  engine::Mesh::registerBuiltins();
  engine::registerModelMeshes();
}

}  // namespace
