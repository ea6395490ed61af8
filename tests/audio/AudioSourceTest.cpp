#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioFixture.h"

using engine::AudioSource;
using engine::Time;
using nlohmann::json;

namespace {

class Source : public test::AudioTest {
 protected:
  engine::SceneObject& truck = rt.createObject("truck");
  // Declared after `truck` because its initializer takes that object as parent; the pair gives the
  // path "truck/hornSound" seen in the events.
  engine::SceneObject& horn = rt.createObject("hornSound", &truck);
  std::shared_ptr<engine::AudioClip> second = test::tone("audio/horn.wav", 1.0);

  // Taking the events removes them, other kinds included, so a second call in a row returns
  // nothing. Only clip and source are copied, which keeps further event fields out of the
  // comparisons.
  std::vector<json> sounds() {
    std::vector<json> out;
    for (json& e : engine::events::take())
      if (e["kind"] == "sound") out.push_back({{"clip", e["clip"]}, {"source", e["source"]}});
    return out;
  }
};

}  // namespace

TEST_F(Source, PlaysForItsClipLengthInRealTimeWhateverTheTimeScale) {
  // At 0.0001 the 61 frames move game time by about 0.0001 s, so a source that counted game time
  // would still be playing at the end.
  for (float scale : {1.f, 0.5f, 0.0001f}) {
    AudioSource& s = sourceOn(horn, second);
    Time::setTimeScale(scale);
    run(1);
    s.Play();
    const double gameStart = Time::time();
    run(58);  // 0.967 real seconds
    EXPECT_TRUE(s.isPlaying()) << "time scale " << scale;
    run(3);  // 1.017 real seconds
    EXPECT_FALSE(s.isPlaying()) << "time scale " << scale;
    EXPECT_NEAR(Time::time() - gameStart, 61 / 60.0 * scale, 1e-3) << "game time itself was scaled";

    // 200 frames are 3.33 s, more than three passes of the one-second clip.
    s.setLoop(true);
    s.Play();
    run(200);
    EXPECT_TRUE(s.isPlaying()) << "a looping clip plays until stopped";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // Destruction waits for the end of a frame, so one is run to clear this source off the horn
    // before the next scale adds another.
    rt.destroy(s);
    run(1);
  }
}

TEST_F(Source, LoopTurnedOffMidPlayEndsWithTheCurrentPass) {
  AudioSource& s = sourceOn(horn, second);
  s.setLoop(true);
  s.Play();
  run(90);  // halfway through the second pass
  s.setLoop(false);
  // 90 + 25 frames make 1.92 s, still inside the second pass; the 10 after them make 2.08 s, past
  // its end at 2 s.
  run(25);
  EXPECT_TRUE(s.isPlaying());
  run(10);
  EXPECT_FALSE(s.isPlaying());
  s.setLoop(true);
  EXPECT_FALSE(s.isPlaying()) << "an ended pass does not come back with the loop flag";
}

TEST_F(Source, PlaysWhenEnabledAndStopsWhenDisabledOrSwitchedOff) {
  // The object is off before the source is added, so setting the play flag has nothing to start
  // yet.
  horn.setActive(false);
  AudioSource& s = sourceOn(horn, second);
  s.setPlayOnEnable(true);
  s.setLoop(true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(sounds().empty());

  horn.setActive(true);
  EXPECT_TRUE(s.isPlaying()) << "switching the object on enables the source";
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.setEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  truck.setActive(false);
  EXPECT_FALSE(s.isPlaying()) << "a parent switched off silences it";
  truck.setActive(true);
  // One sound for each of the three starts: object on, source enabled again, parent on again.
  // Switching off records nothing.
  EXPECT_EQ(sounds().size(), 3u);

  s.setPlayOnEnable(false);
  s.setEnabled(false);
  s.setEnabled(true);
  EXPECT_FALSE(s.isPlaying());
  s.setEnabled(false);
  s.Play();
  EXPECT_FALSE(s.isPlaying()) << "a disabled source does not play";
  // The queue was emptied by the count of three above, so this covers both the enabling without
  // the flag and the refused Play().
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Source, ASourceLoadedWithASceneStartsWhenTheSceneWakes) {
  // The third argument creates the object staged: its components stay asleep until spawn().
  engine::SceneObject& zone = rt.createObject("zone", nullptr, true);
  auto& s = zone.addComponent<AudioSource>();
  s.setClip(second);
  s.setPlayOnEnable(true);
  EXPECT_FALSE(s.isPlaying());
  rt.spawn(zone);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(sounds(), (std::vector<json>{{{"clip", "audio/horn.wav"}, {"source", "zone"}}}));
}

TEST_F(Source, PlayRestartsFromTheStartAndRecordsOneSoundEach) {
  AudioSource& s = sourceOn(horn, second);
  s.Play();
  run(30);
  s.Play();
  // Had the second Play() been ignored, the clip would have ended 1 s after the first and this
  // check would fail.
  run(54);  // 1.4 s after the first start, 0.9 s after the second
  EXPECT_TRUE(s.isPlaying());
  const json event = {{"clip", "audio/horn.wav"}, {"source", "truck/hornSound"}};
  EXPECT_EQ(sounds(), (std::vector<json>{event, event}));

  s.setClip(test::tone("audio/click.wav", 1.0));
  EXPECT_FALSE(s.isPlaying()) << "a new clip stops the old one";
  s.setClip(nullptr);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(sounds().empty()) << "no clip, no sound";
}

TEST_F(Source, TheDriverSeesItsFieldsByName) {
  const engine::TypeInfo* type = engine::TypeRegistry::find("AudioSource");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const auto& f : type->fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "clip", "volume", "loop", "minDistance", "spatialBlend",
                                             "playOnEnable", "playing"}));

  AudioSource& s = sourceOn(horn, nullptr);
  void* self = type->self(&s);
  const auto& refs = rt.refs();
  engine::Assets::put("audio/horn.wav", second);
  type->field("clip")->set(self, "audio/horn.wav", refs);
  type->field("volume")->set(self, 3.5, refs);
  type->field("spatialBlend")->set(self, -1, refs);
  EXPECT_EQ(s.clip(), second);
  EXPECT_EQ(type->field("volume")->get(self, refs), 1.0);
  EXPECT_EQ(type->field("spatialBlend")->get(self, refs), 0.0);

  type->method("Play")->call(self, json::array(), refs);
  EXPECT_EQ(type->field("playing")->get(self, refs), true);
  EXPECT_THROW(type->field("playing")->set(self, false, refs), engine::FieldError);
  type->method("Stop")->call(self, json::array(), refs);
  EXPECT_EQ(type->field("playing")->get(self, refs), false);
}
