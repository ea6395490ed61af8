// The driver's scene commands, against a small scene of our own (tests/driver/content).
#include <gtest/gtest.h>

#include "../support/DriverProcess.h"

using nlohmann::json;

namespace {

// Each test gets its own game process, already in scene 0 and with no events waiting.
class SceneCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game.send({{"cmd", "load"}, {"scene", 0}})["scene"], 0);
    // Reading the events also takes them off the list, so what the load recorded does not count in
    // a test that expects exactly one.
    game.send({{"cmd", "events"}});
  }
  json send(json request) { return game.send(request); }
  test::DriverProcess game{{"--data-dir", test::freshDataDir(), "--content", SR_SOURCE_DIR "/tests/driver/content"}};
};

TEST_F(SceneCommands, ObjectsAndFinds) {
  EXPECT_EQ(send({{"cmd", "scene"}})["scene"], 0);
  // The empty path stands for the top of the scene, so its children are the root objects.
  EXPECT_EQ(send({{"cmd", "object"}, {"path", ""}})["children"], json({"Speaker", "Canvas"}));
  const json title = send({{"cmd", "object"}, {"path", "Canvas/Title"}});
  EXPECT_EQ(title["components"], json({"Widget", "Text"}));
  EXPECT_EQ(title["activeInHierarchy"], true);
  EXPECT_EQ(send({{"cmd", "object"}, {"path", "Canvas/Nope"}})["exists"], false);
  // "active" is the object's own switch, while "activeInHierarchy" also needs every parent to be
  // on. Start is on but sits under a Hidden that is off, hence true and false.
  const json hidden = send({{"cmd", "object"}, {"path", "Canvas/Hidden/Start"}});
  EXPECT_EQ(hidden["active"], true);
  EXPECT_EQ(hidden["activeInHierarchy"], false);
  EXPECT_EQ(send({{"cmd", "find"}, {"tag", "Button"}})["paths"],
            json({"Canvas/Start", "Canvas/Locked", "Canvas/Hidden/Start"}))
      << "every match, active or not, in scene order";
  EXPECT_EQ(send({{"cmd", "find"}, {"name", "Start"}})["paths"], json({"Canvas/Start", "Canvas/Hidden/Start"}));
  EXPECT_EQ(send({{"cmd", "find"}, {"component", "Slider"}})["paths"], json({"Canvas/Bar"}));
}

TEST_F(SceneCommands, FieldsAndOperations) {
  const json get = {{"cmd", "get"}, {"path", "Canvas/Title"}, {"component", "Text"}, {"field", "text"}};
  EXPECT_EQ(send(get)["value"], "Supply Run");
  // The write reuses the read request with another command and a value added, so both are sure to
  // name the same field.
  json set = get;
  set["cmd"] = "set";
  set["value"] = "Level 1";
  EXPECT_EQ(send(set)["ok"], true);
  EXPECT_EQ(send(get)["value"], "Level 1");
  // The field holds text, so the number 12 is refused and not turned into "12".
  set["value"] = 12;
  EXPECT_EQ(send(set)["ok"], false) << "a value of the wrong kind is refused";
  EXPECT_EQ(send({{"cmd", "get"}, {"path", "Canvas/Start"}, {"component", "Button"}, {"field", "target"}})["value"],
            "Speaker")
      << "a reference reads as its object's path";
  EXPECT_EQ(send({{"cmd", "set"}, {"path", "Speaker"}, {"component", "AudioSource"}, {"field", "playing"}, {"value", true}})["ok"],
            false)
      << "read-only";
  // First a component that the object does not have, then a field that its component does not
  // have.
  EXPECT_EQ(send({{"cmd", "get"}, {"path", "Speaker"}, {"component", "Text"}, {"field", "text"}})["ok"], false);
  EXPECT_EQ(send({{"cmd", "get"}, {"path", "Speaker"}, {"component", "AudioSource"}, {"field", "nope"}})["ok"], false);
  EXPECT_EQ(send({{"cmd", "call"}, {"path", "Speaker"}, {"component", "AudioSource"}, {"method", "Play"}})["ok"], true);
  EXPECT_EQ(send({{"cmd", "call"}, {"path", "Speaker"}, {"component", "AudioSource"}, {"method", "Fly"}})["ok"], false);
  EXPECT_EQ(send({{"cmd", "call"}, {"path", "Speaker"}, {"component", "AudioSource"}, {"method", "Play"}, {"args", {1}}})["ok"],
            false)
      << "the wrong number of arguments";
  // Play started the source a few lines up, and the refused calls since then have not stopped it.
  // The field that cannot be set can still be read.
  EXPECT_EQ(send({{"cmd", "get"}, {"path", "Speaker"}, {"component", "AudioSource"}, {"field", "playing"}})["value"], true);
}

TEST_F(SceneCommands, NumbersPastTheirFieldsRangeAreRefusedByName) {
  // All of these are valid doubles, but a float ends near 3.4e38, so storing them would give
  // infinity. The error has to name the field as well as the range.
  const std::pair<std::string, const char*> bad[] = {
      {R"({"cmd": "set", "path": "Canvas/Bar", "component": "Slider", "field": "value", "value": 1e308})", "value"},
      {R"({"cmd": "set", "path": "Speaker", "component": "AudioSource", "field": "volume", "value": -1e39})", "volume"},
      {R"({"cmd": "teleport", "path": "Canvas/Title", "position": [0, 0, 0], "yaw": 1e308})", "\"yaw\""},
      {R"({"cmd": "teleport", "path": "Canvas/Title", "position": [1e308, 0, 0]})", "\"position\""},
  };
  for (const auto& [line, field] : bad) {
    const json reply = game.sendLine(line);
    EXPECT_EQ(reply["ok"], false) << line;
    const std::string error = reply["error"];
    EXPECT_NE(error.find(field), std::string::npos) << error;
    EXPECT_NE(error.find("range"), std::string::npos) << error;
  }
  // The yaw request carried a good position beside its bad yaw. Angles still at zero show that the
  // bad value never reached the object.
  EXPECT_EQ(send({{"cmd", "object"}, {"path", "Canvas/Title"}})["euler"], json({0, 0, 0})) << "the pose is untouched";
}

TEST_F(SceneCommands, PressesAsATapDoesAndReadsWidgets) {
  EXPECT_EQ(send({{"cmd", "press"}, {"path", "Canvas/Start"}})["pressed"], true);
  EXPECT_EQ(send({{"cmd", "press"}, {"path", "Canvas/Locked"}})["pressed"], false) << "not pressable";
  EXPECT_EQ(send({{"cmd", "press"}, {"path", "Canvas/Hidden/Start"}})["pressed"], false) << "not active";
  // Three presses leave one event: the two refused ones made no click, so they did nothing besides
  // answering false.
  const json events = send({{"cmd", "events"}})["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["kind"], "sound");
  EXPECT_EQ(events[0]["clip"], "audio/click.wav");
  EXPECT_EQ(events[0]["source"], "Speaker");

  // The fill and the value are separate numbers on one object and differ here, so a reply that
  // mixed them up would fail. Both are exact in binary, which allows a plain comparison.
  const json bar = send({{"cmd", "ui"}, {"path", "Canvas/Bar"}});
  EXPECT_EQ(bar["fill"], 0.5);
  EXPECT_EQ(bar["value"], 0.25);
  EXPECT_EQ(send({{"cmd", "ui"}, {"path", "Canvas/Title"}})["text"], "Supply Run");
  EXPECT_EQ(send({{"cmd", "ui"}, {"path", "Canvas/Locked"}})["pressable"], false);
  // The reply to a set gives the value as the field now holds it, not as it was sent: 1.5 goes in
  // and 1.0 comes back.
  EXPECT_EQ(send({{"cmd", "set"}, {"path", "Canvas/Bar"}, {"component", "Image"}, {"field", "fillAmount"}, {"value", 1.5}})["value"],
            1.0)
      << "a fill above 1 is kept at 1";
}

TEST_F(SceneCommands, LoadingAnotherSceneReplacesThisOne) {
  EXPECT_EQ(send({{"cmd", "load"}, {"scene", 1}})["scene"], 1);
  // Canvas was a root object of scene 0, so finding it now would mean that the old scene was still
  // there.
  EXPECT_EQ(send({{"cmd", "object"}, {"path", "Canvas"}})["exists"], false);
  EXPECT_EQ(send({{"cmd", "find"}, {"tag", "Terrain"}})["paths"], json({"Ground"}));
  bool sawScene = false;
  const json events = send({{"cmd", "events"}})["events"];
  // Looks through the whole list, because the load may record other events around this one.
  for (const json& e : events) sawScene |= e["kind"] == "scene" && e["index"] == 1;
  EXPECT_TRUE(sawScene);
  // The refusal has to come before the current scene is let go, or the next line would not find
  // scene 1 in place.
  EXPECT_EQ(send({{"cmd", "load"}, {"scene", 2}})["ok"], false) << "no build index 2";
  EXPECT_EQ(send({{"cmd", "scene"}})["scene"], 1) << "a failed load leaves the scene";
}

}  // namespace
