/*
 * Talks to the game's driver as an outside client does, one JSON request a line and one reply with
 * an "ok" flag. Broken text goes through sendLine, and well-formed requests go through send. The
 * fixture gives a test one running game on a fresh data folder, while the store test starts two
 * games in turn on the same folder. After the refusals the same game is asked ordinary questions,
 * which shows that it kept running and kept its store.
 */
#include <gtest/gtest.h>

#include "../support/DriverProcess.h"

using nlohmann::json;

namespace {

class Driver : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so frame counts and stored values start from
  // zero every time.
  test::DriverProcess game{{"--data-dir", test::freshDataDir()}};
};

TEST_F(Driver, RefusesMalformedRequestsAndGoesOn) {
  const std::vector<std::string> bad = {
      "not json",
      "[1, 2]",
      "{}",
      R"({"cmd": 5})",
      R"({"cmd": "fly"})",
      R"({"cmd": "step", "frames": "x"})",
      R"({"cmd": "step", "frames": -1})",
      R"({"cmd": "step", "frames": 1.5})",
      R"({"cmd": "step", "dt": 0})",
      R"({"cmd": "wait"})",
      R"({"cmd": "wait", "seconds": -2})",
      R"({"cmd": "object"})",
      R"({"cmd": "object", "path": 3})",
      R"({"cmd": "find"})",
      R"({"cmd": "get", "path": "Nowhere", "component": "Text", "field": "text"})",
      R"({"cmd": "call", "path": "Nowhere", "component": "Text", "method": "x"})",
      R"({"cmd": "prefs.get"})",
      R"({"cmd": "prefs.set", "key": "Cash"})",
      R"({"cmd": "prefs.set", "key": "Cash", "int": "ten"})",
      R"({"cmd": "key", "name": "hyperspace"})",
      R"({"cmd": "key", "name": "ab"})",
      R"({"cmd": "pad"})",
      R"({"cmd": "pad", "button": "z"})",
      R"({"cmd": "pad", "button": 1})",
      R"({"cmd": "pad", "axis": "twist", "value": 1})",
      R"({"cmd": "pad", "axis": "leftx"})",
      R"({"cmd": "load", "scene": 99})",
      R"({"cmd": "load", "scene": "menu"})",
  };
  // All the lines go to one process, so each reply also shows that the line before it did no
  // lasting harm.
  for (const std::string& line : bad) {
    const json reply = game.sendLine(line);
    EXPECT_EQ(reply["ok"], false) << line;
    EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty()) << line;
  }
  // Numbers past their field's range, and nesting past any request's, are refused by name.
  const std::string deepArgs = std::string(60000, '[') + std::string(60000, ']');
  // The whole numbers are chosen to look harmless if cut to 32 bits: 4294967297 would become 1,
  // 4294967296 would become 0 and 4294967395 would become 99. 1e400 is too large even for a
  // double, so parsing fails, while 1e308 is a good double but too large for a float.
  const std::pair<std::string, const char*> named[] = {
      {R"({"cmd": "step", "frames": 1e400})", "not JSON"},
      {R"({"cmd": "step", "frames": 4294967297})", "\"frames\" is out of range"},
      {R"({"cmd": "step", "frames": -4294967296})", "\"frames\" is out of range"},
      {R"({"cmd": "load", "scene": 4294967296})", "\"scene\" is out of range"},
      {R"({"cmd": "axes", "mouseX": 1e308})", "\"mouseX\" is out of range"},
      {R"({"cmd": "prefs.set", "key": "Cash", "int": 4294967395})", "\"int\" is out of range"},
      {R"({"cmd": "call", "path": "Nowhere", "component": "Text", "method": "x", "args": )" + deepArgs + "}",
       "nested at most 64 deep"},
  };
  for (const auto& [line, error] : named) {
    const json reply = game.sendLine(line);
    // The nested request is over 120000 characters long, so a failure prints just its start.
    EXPECT_EQ(reply["ok"], false) << line.substr(0, 80);
    EXPECT_NE(reply["error"].get<std::string>().find(error), std::string::npos) << reply["error"];
  }
  // A wrapped write would have left 99 here; a key that was never set reads as 0.
  EXPECT_EQ(game.send({{"cmd", "prefs.get"}, {"key", "Cash"}})["int"], 0) << "nothing wrapped into the store";
  EXPECT_EQ(game.send({{"cmd", "time"}})["ok"], true) << "the driver still answers";
}

TEST_F(Driver, GameTimeMovesOnlyWhenAsked) {
  EXPECT_EQ(game.send({{"cmd", "time"}})["frame"], 0);
  // 30 frames of 0.1 s make 3.0 s. The check allows a small error, as 0.1 has no exact binary
  // form.
  game.send({{"cmd", "step"}, {"frames", 30}, {"dt", 0.1}});
  json t = game.send({{"cmd", "time"}});
  EXPECT_EQ(t["frame"], 30);
  EXPECT_NEAR(t["time"].get<double>(), 3.0, 1e-4);
  EXPECT_EQ(t["timeScale"], 1.0);
  // One second takes the count from 30 to 90, so a wait runs frames of 1/60 s; the clock goes from
  // 3 to 4.
  game.send({{"cmd", "wait"}, {"seconds", 1}});
  t = game.send({{"cmd", "time"}});
  EXPECT_EQ(t["frame"], 90);
  EXPECT_NEAR(t["unscaledTime"].get<double>(), 4.0, 1e-3);
}

TEST(DriverStore, WritesSurviveARestartOfTheGame) {
  const std::string dir = test::freshDataDir();
  {
    // This game lives in a block of its own, so it has ended before the second one opens the same
    // folder.
    test::DriverProcess game({"--data-dir", dir});
    EXPECT_EQ(game.send({{"cmd", "prefs.get"}, {"key", "Cash"}})["int"], 0);
    EXPECT_EQ(game.send({{"cmd", "prefs.set"}, {"key", "Cash"}, {"int", 345}})["ok"], true);
    EXPECT_EQ(game.send({{"cmd", "prefs.set"}, {"key", "Panel"}, {"string", "carSelection"}})["ok"], true);
    EXPECT_EQ(game.send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.finish(), 0);
  }
  test::DriverProcess again({"--data-dir", dir});
  EXPECT_EQ(again.send({{"cmd", "prefs.get"}, {"key", "Cash"}})["int"], 345);
  EXPECT_EQ(again.send({{"cmd", "prefs.get"}, {"key", "Panel"}})["string"], "carSelection");
  EXPECT_EQ(again.finish(), 0) << "the end of input ends the driver";
}

}  // namespace
