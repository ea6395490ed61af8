#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SceneFixture.h"
#include "engine/core/Events.h"

using namespace engine;
using namespace scenetest;
using Lines = std::vector<std::string>;

namespace {

// Only Fresh has a Marker, so the journal stays short at any size. With 2000 the scene holds 4001
// objects: Fresh, O0 to O1999 and a child C under each.
std::string bigScene(int objects) {
  std::string text = R"({"objects": [{"name": "Fresh", "components": [{"type": "Marker", "label": "fresh"}]})";
  for (int i = 0; i < objects; ++i)
    text += R"(, {"name": "O)" + std::to_string(i) + R"(", "position": [1, 2, 3], "children": [{"name": "C"}]})";
  return text + "]}";
}

class SceneLoading : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    content.write("scenes/old.json", R"({"objects": [{"name": "Old", "components": [{"type": "Marker", "label": "old"}]}]})");
    content.write("scenes/new.json", bigScene(2000));
    content.write("scenes/bad.json", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Marker", "target": "Gone"}]}]})");
    content.buildList({"scenes/old.json", "scenes/new.json", "scenes/bad.json"});
    ASSERT_TRUE(scenes.loadNow(0));
    frames(1);
    journal().clear();
    events::setRecording(true);
  }

  // Frames until the worker has parsed (the load then waits at 0.9 while activation is held),
  // checking what the game may see meanwhile on every frame.
  void runUntilParsed(const SceneLoad& load) {
    // Activation must be held before this runs, or the swap could come inside the loop and break
    // its checks.
    for (int i = 0; i < 20000 && load.progress() < 0.9f; ++i) {
      const std::size_t before = journal().size();
      frames(1);
      ASSERT_GE(load.progress(), 0.f);
      ASSERT_LE(load.progress(), 0.9f);
      ASSERT_FALSE(load.isDone());
      ASSERT_EQ(rt.sceneIndex(), 0);
      ASSERT_EQ(journal().size(), before + 1) << "the old scene keeps running";
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FLOAT_EQ(load.progress(), 0.9f);
  }

  // take() empties the record, so each call gives the scenes swapped in since the last one and
  // drops events of other kinds.
  std::vector<int> sceneEvents() {
    std::vector<int> out;
    for (const json& e : events::take())
      if (e["kind"] == "scene") out.push_back(e["index"].get<int>());
    return out;
  }
};

TEST_F(SceneLoading, TheOldSceneRunsWhileLoadingAndTheSwapComesAtTheEndOfAFrame) {
  const auto load = scenes.loadAsync(1);
  load->setAllowActivation(false);
  EXPECT_FALSE(load->isDone());
  runUntilParsed(*load);
  frames(3);
  EXPECT_EQ(rt.sceneIndex(), 0) << "a held load does not swap in";
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_TRUE(sceneEvents().empty());

  journal().clear();
  load->setAllowActivation(true);
  frames(1);
  EXPECT_EQ(journal(), (Lines{"old.Update", "old.OnDisable", "old.OnDestroy", "fresh.Awake", "fresh.OnEnable"}))
      << "the old scene runs its whole frame; the new one wakes at its end";
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.f);
  EXPECT_EQ(rt.sceneIndex(), 1);
  EXPECT_EQ(rt.find("Old"), nullptr);
  // O1999 is the last object in the file, so finding its child shows that the tree was built to
  // the end.
  EXPECT_NE(rt.findPath("O1999/C"), nullptr);
  EXPECT_EQ(sceneEvents(), std::vector<int>{1});
  EXPECT_EQ(scenes.pending(), nullptr);

  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (Lines{"fresh.Start", "fresh.Update"}));
}

TEST_F(SceneLoading, AnUnheldLoadSwapsInOnItsOwn) {
  const auto load = scenes.loadAsync(1);
  for (int i = 0; i < 20000 && !load->isDone(); ++i) {
    frames(1);
    ASSERT_TRUE(load->isDone() || load->progress() <= 0.9f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed()) << load->error();
  EXPECT_EQ(rt.sceneIndex(), 1);
}

TEST_F(SceneLoading, AFailedLoadLeavesTheOldSceneRunning) {
  // This file is valid JSON; its fault is a target that names no object, which shows only when
  // references are resolved. The load then counts as both done and failed.
  const auto load = scenes.loadAsync(2);
  for (int i = 0; i < 20000 && !load->isDone(); ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_LT(load->progress(), 1.f);
  EXPECT_NE(load->error().find("scenes/bad.json"), std::string::npos) << load->error();
  EXPECT_NE(load->error().find("/objects/1/components/0/target"), std::string::npos) << load->error();
  EXPECT_EQ(rt.sceneIndex(), 0);
  EXPECT_TRUE(sceneEvents().empty());
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), Lines{"old.Update"});
}

TEST_F(SceneLoading, AnIndexOutOfRangeFailsAtOnce) {
  // Only three scenes are listed, so the call itself settles the load, before any frame runs.
  const auto load = scenes.loadAsync(9);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_NE(load->error().find("build index 9"), std::string::npos) << load->error();
  EXPECT_EQ(scenes.pending(), nullptr);
  frames(2);
  EXPECT_EQ(rt.sceneIndex(), 0);
}

TEST_F(SceneLoading, TheLaterOfTwoLoadsWins) {
  const auto first = scenes.loadAsync(1);
  // Starting this load ends the first one on the spot. Scene 0 is already live, so the index alone
  // would not prove a reload; the single scene event does.
  const auto second = scenes.loadAsync(0);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(first->failed());
  EXPECT_NE(first->error().find("superseded"), std::string::npos) << first->error();
  for (int i = 0; i < 20000 && !second->isDone(); ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(second->isDone());
  EXPECT_FALSE(second->failed()) << second->error();
  frames(5);
  EXPECT_EQ(rt.sceneIndex(), 0);
  EXPECT_EQ(sceneEvents(), std::vector<int>{0}) << "the superseded load never swaps in";
  EXPECT_NE(rt.find("Old"), nullptr);
  EXPECT_EQ(rt.find("Fresh"), nullptr);
}

TEST_F(SceneLoading, AManagerGoneWithALoadUnderWayStopsItsWorker) {
  auto manager = std::make_unique<SceneManager>();
  rt.addSystem(*manager);
  const auto load = manager->loadAsync(1);
  // Taken out of the runtime first, so that no later frame calls into a destroyed manager.
  rt.removeSystem(*manager);
  manager.reset();  // joins: no worker outlives its manager
  EXPECT_FALSE(load->isDone());
  frames(1);
  EXPECT_EQ(rt.sceneIndex(), 0);
}

}  // namespace
