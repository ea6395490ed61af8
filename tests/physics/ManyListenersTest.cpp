// Every behaviour on a trigger's object hears its events, however many there are.
#include "PhysicsScene.h"

namespace test {
namespace {

class ManyListeners : public PhysicsScene {};

TEST_F(ManyListeners, EachOfTwentyBehavioursOnATriggerHearsTheEnterOnce) {
  engine::SceneObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, /*trigger=*/true);
  std::vector<Listener*> listeners;
  for (int i = 0; i < 20; ++i) listeners.push_back(&zone.addComponent<Listener>());
  coastingSphere("Ball", {0, 0, -5}, {0, 0, 10});
  steps(60);  // in at z = -2, out at z = 2
  for (const Listener* l : listeners) {
    EXPECT_EQ(l->count("enter"), 1);
    EXPECT_EQ(l->count("exit"), 1);
  }
}

}  // namespace
}  // namespace test
