#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "AudioFixture.h"

using engine::AudioListener;
using engine::AudioOutput;
using engine::AudioSource;

namespace {

class Output : public test::AudioTest {
 protected:
  // `rt` belongs to the base class and is therefore built before these references are bound to its
  // objects.
  engine::SceneObject& camera = rt.createObject("camera");
  engine::SceneObject& truck = rt.createObject("truck");
  std::shared_ptr<engine::AudioClip> rumble = test::tone("audio/engine_idle.wav", 1.0);

  // The readers ask OpenAL directly, so they need an output with a device alive to provide the
  // context.
  static ALint sourceInt(ALuint al, ALenum what) {
    ALint v = 0;
    alGetSourcei(al, what, &v);
    return v;
  }
  static ALfloat sourceFloat(ALuint al, ALenum what) {
    ALfloat v = 0;
    alGetSourcef(al, what, &v);
    return v;
  }
  static engine::vec3 sourcePosition(ALuint al) {
    engine::vec3 p;
    alGetSource3f(al, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
  }
  static ALfloat listenerGain() {
    ALfloat v = 0;
    alGetListenerf(AL_GAIN, &v);
    return v;
  }
};

// Our own log lines, without OpenAL Soft's.
int logLines(const std::string& err) {
  std::istringstream in(err);
  int n = 0;
  // rfind at position 0 gives 0 only for a line that begins with the prefix; such lines and empty
  // ones are not counted.
  for (std::string line; std::getline(in, line);) n += line.rfind("[ALSOFT]", 0) != 0 && !line.empty();
  return n;
}

}  // namespace

TEST_F(Output, APlayingSourceIsAnOpenAlSourceWhoseGainFollowsBothVolumes) {
  AudioOutput& out = ctx.make<AudioOutput>();
  ASSERT_FALSE(out.silent()) << "the null driver gives a device";
  AudioSource& s = sourceOn(truck, rumble);
  s.setLoop(true);
  s.setVolume(0.5f);
  AudioListener::setVolume(0.8f);
  s.Play();
  run(1);
  const ALuint al = out.voiceOf(s);
  ASSERT_NE(al, 0u);
  EXPECT_EQ(sourceInt(al, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_FLOAT_EQ(sourceFloat(al, AL_GAIN), 0.5f);
  EXPECT_FLOAT_EQ(listenerGain(), 0.8f);

  s.setVolume(0.25f);
  AudioListener::setVolume(0.f);
  run(1);
  EXPECT_FLOAT_EQ(sourceFloat(al, AL_GAIN), 0.25f);
  EXPECT_FLOAT_EQ(listenerGain(), 0.f);
  EXPECT_EQ(sourceInt(al, AL_LOOPING), AL_TRUE);

  s.Stop();
  EXPECT_EQ(out.voiceOf(s), 0u) << "stopping frees the OpenAL source";
  s.Play();
  truck.setActive(false);
  EXPECT_EQ(out.voiceCount(), 0u) << "switching the object off frees it too";
  truck.setActive(true);
  s.Play();
  rt.destroy(truck);
  run(1);
  EXPECT_EQ(out.voiceCount(), 0u) << "and so does destroying it";
}

TEST_F(Output, PositionsAreConvertedToOpenAlAxes) {
  AudioOutput& out = ctx.make<AudioOutput>();
  camera.addComponent<AudioListener>();
  camera.setPosition({1, 2, 3});
  camera.setEulerAngles({0, 90, 0});  // looking along +X
  truck.setPosition({4, 5, 6});

  struct Case {
    float blend;
    bool relative;
    engine::vec3 position;
  };
  for (const Case& c : {Case{1.f, false, {4, 5, -6}}, Case{0.5f, false, {4, 5, -6}}, Case{0.2f, true, {0, 0, 0}}}) {
    AudioSource& s = sourceOn(truck, rumble);
    s.setSpatialBlend(c.blend);
    s.setMinDistance(5);
    s.Play();
    run(1);
    const ALuint al = out.voiceOf(s);
    ASSERT_NE(al, 0u);
    EXPECT_EQ(sourceInt(al, AL_SOURCE_RELATIVE), c.relative ? AL_TRUE : AL_FALSE) << "blend " << c.blend;
    const engine::vec3 p = sourcePosition(al);
    EXPECT_NEAR(glm::distance(p, c.position), 0.f, 1e-5f) << "blend " << c.blend;
    EXPECT_FLOAT_EQ(sourceFloat(al, AL_REFERENCE_DISTANCE), 5.f);
    rt.destroy(s);
    run(1);
  }

  engine::vec3 position;
  ALfloat orientation[6];
  alGetListener3f(AL_POSITION, &position.x, &position.y, &position.z);
  alGetListenerfv(AL_ORIENTATION, orientation);
  EXPECT_NEAR(glm::distance(position, engine::vec3(1, 2, -3)), 0.f, 1e-5f);
  EXPECT_NEAR(orientation[0], 1.f, 1e-5f);  // at = +X, unchanged by the Z flip
  EXPECT_NEAR(orientation[2], 0.f, 1e-5f);
  EXPECT_NEAR(orientation[4], 1.f, 1e-5f);  // up = +Y
}

TEST_F(Output, ClipsShareOneBufferAndEndedVoicesAreFreed) {
  AudioOutput& out = ctx.make<AudioOutput>();
  const auto click = test::tone("audio/click.wav", 0.1);
  AudioSource& a = sourceOn(truck, click);
  AudioSource& b = sourceOn(camera, click);
  a.Play();
  b.Play();
  EXPECT_EQ(out.voiceCount(), 2u);
  EXPECT_EQ(out.bufferCount(), 1u);
  EXPECT_EQ(sourceInt(out.voiceOf(a), AL_BUFFER), sourceInt(out.voiceOf(b), AL_BUFFER));
  run(7);
  EXPECT_EQ(out.voiceCount(), 0u) << "a clip that ran out frees its voice";
}

TEST_F(Output, WithoutADeviceEverySourceKeepsTheSameState) {
  // One script of plays, restarts and stops, replayed against each kind of output.
  const auto script = [&] {
    std::vector<bool> playing;
    engine::Time::setTimeScale(0.5f);
    AudioSource& s = sourceOn(truck, test::tone("audio/parking.wav", 0.51));
    for (int frame = 0; frame < 90; ++frame) {
      if (frame == 0 || frame == 20) s.Play();
      if (frame == 60) s.Play();
      if (frame == 70) s.Stop();
      run(1);
      playing.push_back(s.isPlaying());
    }
    rt.destroy(s);
    run(1);
    return playing;
  };

  std::vector<bool> withDevice, forcedSilent, failedDevice;
  {
    AudioOutput& out = ctx.make<AudioOutput>();
    withDevice = script();
    ctx.drop(out);
  }
  {
    AudioOutput& out = ctx.make<AudioOutput>(true);
    EXPECT_TRUE(out.silent());
    forcedSilent = script();
    ctx.drop(out);
  }
  {
    ::testing::internal::CaptureStderr();
    AudioOutput& out = ctx.make<AudioOutput>(false, "no such device");
    EXPECT_EQ(logLines(::testing::internal::GetCapturedStderr()), 1) << "one line says sound is silent";
    EXPECT_TRUE(out.silent());
    failedDevice = script();
    ctx.drop(out);
  }
  EXPECT_EQ(std::count(withDevice.begin(), withDevice.end(), true), 20 + 30 + 10)
      << "restarted at frame 20, played out, played again at 60, stopped at 70";
  EXPECT_EQ(forcedSilent, withDevice);
  EXPECT_EQ(failedDevice, withDevice);
}

// Made after the output, it goes after the runtime and before the output: it sees what the
// runtime's teardown left playing.
struct VoicesAtTeardown {
  const AudioOutput& out;
  std::size_t& seen;
  ~VoicesAtTeardown() { seen = out.voiceCount(); }
};

TEST(OutputLifetime, SurvivesItsRuntimeGoingFirst) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::size_t voicesLeft = 99;
  {
    engine::Context ctx;
    AudioOutput& out = ctx.make<AudioOutput>();
    ctx.make<VoicesAtTeardown>(out, voicesLeft);
    auto& s = ctx.runtime().createObject("radio").addComponent<AudioSource>();
    s.setClip(test::tone("audio/radio.wav", 1.0));
    s.Play();
    ctx.runtime().frame(1.f / 60);
    EXPECT_EQ(out.voiceCount(), 1u);
  }
  EXPECT_EQ(voicesLeft, 0u) << "the runtime's teardown released every voice";
}

TEST(OutputLifetime, MayGoBeforeItsRuntime) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  AudioOutput& out = ctx.make<AudioOutput>();
  auto& s = rt.createObject("radio").addComponent<AudioSource>();
  s.setClip(test::tone("audio/radio.wav", 1.0));
  s.setLoop(true);
  s.Play();
  rt.frame(1.f / 60);
  ctx.drop(out);
  EXPECT_EQ(ctx.audio(), nullptr);
  rt.frame(1.f / 60);  // the output is out of the frame
  EXPECT_TRUE(s.isPlaying()) << "the source state does not depend on the output";
  s.Stop();
  s.Play();
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(Output, ADeviceThatGoesAwayTurnsSilentWithOneLineAndTheNextStartPlaysAgain) {
  {
    AudioOutput& out = ctx.make<AudioOutput>();
    ASSERT_FALSE(out.silent());
    AudioSource& s = sourceOn(truck, rumble);
    s.setLoop(true);
    s.Play();
    run(2);
    ASSERT_EQ(out.voiceCount(), 1u);
    ::testing::internal::CaptureStderr();
    out.deviceLost();
    out.deviceLost();  // told twice, said once
    run(5);
    EXPECT_EQ(logLines(::testing::internal::GetCapturedStderr()), 1) << "one line says the device went away";
    EXPECT_TRUE(out.silent());
    EXPECT_EQ(out.voiceCount(), 0u);
    EXPECT_EQ(out.bufferCount(), 0u);
    EXPECT_TRUE(s.isPlaying()) << "the source plays on, unheard";
    s.Play();  // a restart on the silent output is no fault
    run(1);
    EXPECT_TRUE(s.isPlaying());
    rt.destroy(s);
    run(1);
    ctx.drop(out);
  }
  AudioOutput& next = ctx.make<AudioOutput>();
  EXPECT_FALSE(next.silent()) << "the next start has a device again";
}
