#pragma once
// A shake of the game controller, asked for by the game (a hard knock, an explosion) and played
// by the front end on every controller with a motor, where it has one; elsewhere it is nothing.
namespace engine {

class Rumble {
 public:
  // Strength 0..1 for that many real seconds; the strongest asked for in a frame wins.
  static void request(float strength, float seconds);
  // The front end's part: what was asked for since the last call; false when nothing was.
  static bool take(float& strength, float& seconds);
};

}  // namespace engine
