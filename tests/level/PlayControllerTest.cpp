// One play of a level through its panels: the countdown, pause and resume, completion with
// score and cash, the rate-us prompt, the failure reasons, and the ads each step asks for.
#include "LevelFixture.h"

namespace test {
namespace {

// Plays levels through their panels and checks the outcome in the active panels, GameManager's
// fields, the stored settings and the recorded events. A test opens a level with playLevel,
// usually gets it running with startPlaying, and then presses buttons, calls handlers by name or
// writes a field to reach a rare state quickly. Reading events takes them off the queue, so a bare
// events() call before a press makes the next reading hold that press's events alone. Delays are
// checked from both sides, with one look shortly before the moment and one shortly after.
const std::string kIntro = std::string(kPanels) + "IntroductionPanel";
const std::string kGamePlay = std::string(kPanels) + "GamePlayPanel/";
const std::string kParking = kGamePlay + "ParkingImage";

TEST_F(LevelPlay, PanelFlowFromIntroductionToPlay) {
  playLevel(2);
  EXPECT_TRUE(panel("IntroductionPanel"));
  EXPECT_FALSE(panel("ControlsPanel"));
  EXPECT_FALSE(panel("GamePlayPanel"));
  ASSERT_TRUE(press(kIntro + "/OkButton"));
  EXPECT_EQ(get(kIntro, "Animator", "parameters")["x"], true) << "the introduction slides out";
  // The next panel is due half a second after the press: still hidden at 0.45 s, shown at 0.55 s.
  // The two panels then overlap until the introduction has gone.
  wait(0.45);
  EXPECT_FALSE(panel("ControlsPanel"));
  wait(0.1);
  EXPECT_TRUE(panel("ControlsPanel"));
  EXPECT_TRUE(panel("IntroductionPanel"));
  wait(1.0);
  EXPECT_FALSE(panel("IntroductionPanel"));

  ASSERT_TRUE(press(std::string(kPanels) + "ControlsPanel/TiltButton"));
  EXPECT_EQ(get(std::string(kPanels) + "ControlsPanel", "Animator", "parameters")["x"], true);
  // 1.9 s and then 2.1 s put the change of panels at about 2 s.
  wait(1.9);
  EXPECT_FALSE(panel("GamePlayPanel"));
  wait(0.2);
  EXPECT_FALSE(panel("ControlsPanel"));
  EXPECT_TRUE(panel("GamePlayPanel"));
  EXPECT_EQ(gm("isGame"), false) << "nothing runs before the first dashboard press";
  ASSERT_TRUE(press(kGamePlay + "Dashboard/StartButton"));
  EXPECT_EQ(gm("isGame"), true);
}

TEST_F(LevelPlay, ControlsPanelButtonOutsideOneToThreeOnlyClicks) {
  playLevel(1);
  // 4 is outside the handled range, so the panel must stay (its "x" is still false) and the click
  // be the one sound made.
  call(kGm, "GameManager", "ControlsPanel_Function", {4});
  EXPECT_EQ(get(std::string(kPanels) + "ControlsPanel", "Animator", "parameters")["x"], false);
  const auto sounds = events("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "audio/click.wav");
}

TEST_F(LevelPlay, CountdownRunsOnlyWhilePlaying) {
  playLevel(1);
  wait(3);
  EXPECT_EQ(gm("time"), 120) << "stands still before the first dashboard press";
  EXPECT_EQ(countdown(), "02:00");
  startPlaying();
  // The starting value is read, not taken as 120, because the countdown may already have moved
  // during startPlaying.
  const int started = gm("time");
  wait(3);
  const int running = gm("time");
  EXPECT_EQ(started - running, 3);
  // A tick writes the text before it takes the second off, so the text is one ahead of the field:
  // with 117 left it reads "01:58". The sum is not zero-padded, so it holds for values from 69 to
  // 118.
  EXPECT_EQ(countdown(), "01:" + std::to_string(running - 60 + 1));

  ASSERT_TRUE(press(kGamePlay + "PauseButton"));
  EXPECT_TRUE(panel("PausePanel"));
  EXPECT_FALSE(panel("GamePlayPanel"));
  // Paused time crawls instead of stopping: the 5 s wait below is worth 0.0005 s of game time, far
  // too little for a tick.
  EXPECT_FLOAT_EQ(send({{"cmd", "time"}})["timeScale"].get<float>(), 0.0001f);
  EXPECT_FLOAT_EQ(send({{"cmd", "time"}})["listenerVolume"].get<float>(), 0.f);
  wait(5);
  EXPECT_EQ(gm("time"), running) << "stands still while paused";

  ASSERT_TRUE(press(std::string(kPanels) + "PausePanel/ResumeButton"));
  EXPECT_TRUE(panel("GamePlayPanel"));
  EXPECT_EQ(send({{"cmd", "time"}})["timeScale"], 1.0);
  EXPECT_FLOAT_EQ(send({{"cmd", "time"}})["listenerVolume"].get<float>(), 1.f);
  wait(2);
  EXPECT_EQ(running - gm("time").get<int>(), 2) << "runs again after resume";
}

TEST_F(LevelPlay, ResumeBeforeTheFirstDashboardPressStartsTheCountdown) {
  playLevel(1);
  // The play panel is not up yet, so its pause handler is called by name with 1, and the resume
  // handler with 2.
  call(kGm, "GameManager", "GamePlayPanel_Function", {1});
  call(kGm, "GameManager", "PausePanel_Function", {2});
  wait(2);
  // 120 less the two seconds waited, without any dashboard press.
  EXPECT_EQ(gm("time"), 118);
}

TEST_F(LevelPlay, LastSecondShowsThenFailsWithReasonThree) {
  playLevel(1);
  startPlaying();
  set(kGm, "GameManager", "time", 1);
  // A single tick does it all: it shows 00:01, takes the time from 1 to 0 and fails the level.
  wait(1.0);
  EXPECT_EQ(countdown(), "00:01");
  EXPECT_EQ(gm("time"), 0);
  EXPECT_EQ(gm("isGame"), false);
  EXPECT_TRUE(panel("LevelFailedPanel"));
  EXPECT_TRUE(panel("LevelFailedPanel/FailMessage3"));
  wait(1.0);
  EXPECT_EQ(countdown(), "00:00") << "the tick goes on showing the frozen time";
  // The time must not run on below zero.
  EXPECT_EQ(gm("time"), 0);
}

TEST_F(LevelPlay, CompletionPaysScoreAndBonusAndOpensTheNextLevel) {
  setInt("Cash", 1000);
  playLevel(6);
  startPlaying();
  // The bonus is 5 for each second left: 45 × 5 = 225. With the level's own 120 that makes 345,
  // and the 1000 in hand becomes 1345.
  parkWithSecondsLeft(45);
  EXPECT_TRUE(panel("LevelCompletePanel"));
  EXPECT_FALSE(panel("GamePlayPanel"));
  EXPECT_EQ(text(std::string(kPanels) + "LevelCompletePanel/LevelScoreText"), "120");
  EXPECT_EQ(text(std::string(kPanels) + "LevelCompletePanel/TimeBonusText"), "225");
  EXPECT_EQ(text(std::string(kPanels) + "LevelCompletePanel/TotalScoreText"), "345");
  EXPECT_EQ(prefInt("Cash"), 1345);
  // Stored level keys count from 0 and scene names from 1, so finishing Level6 writes "level5".
  EXPECT_EQ(prefInt("level5"), 1);
  EXPECT_EQ(gm("oneTime"), true);
  EXPECT_EQ(gm("isGame"), false);
  // Six entries: the body is held in all three directions of movement and all three of rotation.
  EXPECT_EQ(get("Level6/Truck1", "Rigidbody", "frozen").size(), 6u);
  wait(3);
  EXPECT_EQ(prefInt("Cash"), 1345) << "one completion pays once";
  EXPECT_EQ(gm("time"), 45);
}

TEST_F(LevelPlay, CompletionAtTheLargestCashAndCountSaturatesInsteadOfWrapping) {
  setInt("Cash", 2147483647);
  setInt("ShowRatePanel", 2147483647);
  playLevel(6);
  startPlaying();
  // Five times this is over ten thousand million, far past the largest int of 2147483647, so the
  // bonus itself has to be capped before it is added to a cash balance that is already full.
  parkWithSecondsLeft(2147483600);
  EXPECT_EQ(text(std::string(kPanels) + "LevelCompletePanel/TimeBonusText"), "2147483647");
  EXPECT_EQ(prefInt("Cash"), 2147483647) << "the reward stops at the largest cash";
  EXPECT_EQ(prefInt("ShowRatePanel"), 0) << "the counter stays at its largest, so the prompt shows";
  EXPECT_TRUE(panel("RateUsPanel"));
}

TEST_F(LevelPlay, AFillShortOfOneNeverCompletes) {
  playLevel(1);
  startPlaying();
  set(kParking, "Image", "fillAmount", 0.999);
  wait(3);
  EXPECT_FALSE(panel("LevelCompletePanel"));
  EXPECT_EQ(gm("oneTime"), false);
  // Still running, so the missing completion panel is not due to the play having ended in some
  // other way.
  EXPECT_EQ(gm("isGame"), true);
}

TEST_F(LevelPlay, ParkingBeforeThePlayRunsDoesNotComplete) {
  playLevel(1);
  set(kParking, "Image", "fillAmount", 1.0);
  // The bay is full but startPlaying was left out, so isGame was not set. Completion needs both.
  wait(2);
  EXPECT_FALSE(panel("LevelCompletePanel"));
  EXPECT_EQ(prefInt("level0"), 0);
}

TEST_F(LevelPlay, RateUsPromptComesEverySecondCompletionUntilRated) {
  const auto completeLevel = [&] {
    startPlaying();
    parkWithSecondsLeft(10);
  };
  playLevel(12);
  completeLevel();
  EXPECT_TRUE(panel("LevelCompletePanel"));
  // The first completion takes the counter from 0 to 1. The second brings the prompt and sets it
  // back to 0.
  EXPECT_EQ(prefInt("ShowRatePanel"), 1);
  EXPECT_EQ(prefInt("level11"), 1);

  ASSERT_TRUE(press(std::string(kPanels) + "LevelCompletePanel/PlayAgainButton"));
  // A few frames for the scene to load before it is looked at.
  step(5);
  EXPECT_EQ(send({{"cmd", "scene"}})["scene"], 1);
  EXPECT_TRUE(active("Level12")) << "play again starts the same level";
  completeLevel();
  EXPECT_TRUE(panel("RateUsPanel"));
  EXPECT_FALSE(panel("LevelCompletePanel"));
  EXPECT_EQ(prefInt("ShowRatePanel"), 0);
  // Two completions of level 12, each worth 300 and 10 seconds × 5.
  EXPECT_EQ(prefInt("Cash"), 2 * (300 + 50));

  ASSERT_TRUE(press(std::string(kPanels) + "RateUsPanel/RateButton"));
  EXPECT_EQ(prefInt("RateDone"), 1);
  const auto urls = events("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["url"], "https://store.ironwoodgames.example/games/supply-run");
  EXPECT_TRUE(panel("RateUsPanel")) << "rating leaves the prompt shown";
  ASSERT_TRUE(press(std::string(kPanels) + "RateUsPanel/LaterButton"));
  EXPECT_TRUE(panel("LevelCompletePanel"));

  // Two rounds are needed: the prompt comes on every second completion, so a single round without
  // it would prove nothing.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(press(std::string(kPanels) + "LevelCompletePanel/PlayAgainButton"));
    step(5);
    completeLevel();
    EXPECT_TRUE(panel("LevelCompletePanel")) << "no prompt once rated";
    EXPECT_EQ(prefInt("ShowRatePanel"), 0);
  }
}

TEST_F(LevelPlay, EachFailureReasonShowsItsMessage) {
  for (int reason = 1; reason <= 4; ++reason) {
    SCOPED_TRACE("reason " + std::to_string(reason));
    // A failure counts once a play, so each reason needs a fresh one.
    playLevel(3);
    startPlaying();
    call(kGm, "GameManager", "Levelfailed", {reason});
    EXPECT_EQ(gm("isGame"), false);
    EXPECT_TRUE(panel("LevelFailedPanel"));
    EXPECT_FALSE(panel("GamePlayPanel"));
    // Exactly the message of this reason may show, so the other three are checked too.
    for (int m = 1; m <= 4; ++m)
      EXPECT_EQ(panel("LevelFailedPanel/FailMessage" + std::to_string(m)), m == reason) << "message " << m;
    EXPECT_FALSE(text(std::string(kPanels) + "LevelFailedPanel/FailMessage" + std::to_string(reason)).empty());
    // The music is turned down, not off.
    EXPECT_FLOAT_EQ(get("Main Camera", "AudioSource", "volume").get<float>(), 0.1f);
    EXPECT_EQ(get("Main Camera", "FollowCamera", "enabled"), false);
    bool failSound = false;
    // Other sounds may be among the events, so the clip is searched for instead of expected alone.
    for (const json& e : events("sound")) failSound |= e["clip"] == "audio/fail.wav";
    EXPECT_TRUE(failSound);
    // Looks at 1.9 s and 2.1 s. At the first nothing is frozen for any reason; at the second the
    // truck is frozen for reason 1 alone.
    wait(1.9);
    EXPECT_TRUE(get("Level3/Truck1", "Rigidbody", "frozen").empty());
    wait(0.2);
    EXPECT_EQ(get("Level3/Truck1", "Rigidbody", "frozen").size(), reason == 1 ? 6u : 0u)
        << "only too much dropped cargo stops the truck, 2 s later";
  }
}

TEST_F(LevelPlay, DebugLinesAreWrittenAsTheGameSaysThem) {
  playLevel(1);
  call(kGm, "GameManager", "Levelfailed", {2});
  bool checking = false;
  for (const json& e : events("log")) checking |= e["text"] == "i am checking level_failed";
  EXPECT_TRUE(checking);
}

TEST_F(LevelPlay, AdCallsOfEachButtonInOrder) {
  using Calls = std::vector<std::string>;
  // Loaded by hand instead of through playLevel, so that the first ad calls read are those of the
  // scene's own start.
  setInt("Level", 1);
  send({{"cmd", "load"}, {"scene", 1}});
  EXPECT_EQ(adCalls(), (Calls{"banner.hide", "video.init"})) << "scene start";
  startPlaying();
  // Drops whatever startPlaying caused, since the lists below are compared whole and in order.
  events();
  ASSERT_TRUE(press(kGamePlay + "PauseButton"));
  EXPECT_EQ(adCalls(), (Calls{"banner.show", "interstitial"}));
  ASSERT_TRUE(press(std::string(kPanels) + "PausePanel/ResumeButton"));
  EXPECT_EQ(adCalls(), (Calls{"banner.hide"}));

  // One way out of a play: how its panel is brought up, the button that leaves, and the scene it
  // leads to, 1 for the play and 0 for the menu.
  struct Exit {
    const char* setUpButton;  // the pause button, or null to fail the play first
    const char* button;
    int scene;
  };
  const Exit exits[] = {
      {"GamePlayPanel/PauseButton", "PausePanel/RestartButton", 1},
      {"GamePlayPanel/PauseButton", "PausePanel/HomeButton", 0},
      {nullptr, "LevelFailedPanel/RetryButton", 1},
      {nullptr, "LevelFailedPanel/HomeButton", 0},
  };
  for (const Exit& e : exits) {
    SCOPED_TRACE(e.button);
    playLevel(1);
    startPlaying();
    if (e.setUpButton) {
      ASSERT_TRUE(press(std::string(kPanels) + e.setUpButton));
    } else {
      call(kGm, "GameManager", "Levelfailed", {4});
      // Reading the calls also empties them, so the next reading shows what the second failure
      // adds, which is nothing.
      const Calls outcome = adCalls();  // a video only when the service has one ready
      EXPECT_TRUE(outcome == (Calls{"banner.show"}) || outcome == (Calls{"video.show", "banner.show"}));
      call(kGm, "GameManager", "Levelfailed", {4});
      EXPECT_EQ(adCalls(), Calls{}) << "once a play";
    }
    // The pause asked for ads of its own, which would otherwise come ahead of the exit's.
    events();
    ASSERT_TRUE(press(std::string(kPanels) + e.button));
    EXPECT_TRUE(panel("LoadingPanel"));
    EXPECT_EQ(adCalls(), (Calls{"interstitial", "banner.hide"}));
    step(5);
    EXPECT_EQ(send({{"cmd", "scene"}})["scene"], e.scene);
  }
}

TEST_F(LevelPlay, GarageButtonAsksTheMenuForTheGarage) {
  playLevel(1);
  startPlaying();
  parkWithSecondsLeft(30);
  events();
  ASSERT_TRUE(press(std::string(kPanels) + "LevelCompletePanel/GarageButton"));
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"interstitial", "banner.hide"}));
  // Read before the scene changes, so this is what the button wrote for the menu to find.
  EXPECT_EQ(prefString("Panel"), "carSelection");
  step(5);
  EXPECT_EQ(send({{"cmd", "scene"}})["scene"], 0);
}

TEST_F(LevelPlay, SoundSettingsApplyOnTheDashboardPress) {
  // Stored settings, and the listener volume and music state they should give.
  struct Case {
    int sound, music;
    float volume;
    bool musicOn;
  };
  // For both settings 0 is on and 1 is off. The 7 shows that a sound value other than 1 counts as
  // on, and that the music can be off while the sound is on.
  for (const Case c : {Case{1, 1, 0.f, false}, Case{0, 0, 1.f, true}, Case{7, 1, 1.f, false}}) {
    SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", Music " + std::to_string(c.music));
    setInt("Sound", c.sound);
    setInt("Music", c.music);
    playLevel(1);
    startPlaying();
    EXPECT_FLOAT_EQ(send({{"cmd", "time"}})["listenerVolume"].get<float>(), c.volume);
    EXPECT_EQ(get("Main Camera", "AudioSource", "enabled"), c.musicOn);
  }
}

}  // namespace
}  // namespace test
