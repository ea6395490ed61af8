#pragma once
// The twelve levels' mission texts, scores and countdown lengths, by level index from 0.

namespace game {

struct LevelRow {
  const char* missionText;
  int score;
  int seconds;
};

inline constexpr int kLevelCount = 12;
// The row of a level index, or null for an index with no level.
const LevelRow* levelRow(int levelIndex);
// The one level whose camera sees further.
inline constexpr int kFarViewLevelIndex = 5;
inline constexpr float kFarViewClip = 500.f;

}  // namespace game
