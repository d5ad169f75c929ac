#pragma once

#include <cstdint>

namespace orvik::model {

struct GameSave;

// Where the player stands in the level sequence: highest level reached, level farmed, mob within it.
class ProgressProfile {
 public:
  static constexpr std::int32_t MaxLevelThreshold = 100000;
  static constexpr std::int32_t MaxDefaultMobsCount = 10;

  std::int32_t MaxReachedLevel() const { return _maxReachedLevel; }
  std::int32_t PreviousMaxReachedLevel() const { return _maxPrevReachedLevel; }
  std::int32_t CurrentMaxLevel() const;
  std::int32_t CurrentLevel() const;
  std::int32_t CurrentMobNumber() const { return _maxMobNumber; }
  void SetMaxReachedLevel(std::int32_t level);
  void SetCurrentMaxLevel(std::int32_t level);
  void SetCurrentLevel(std::int32_t level);
  void SetCurrentMobNumber(std::int32_t number);

  // The server's values as they are; none gives a fresh start.
  void Restore(const GameSave* save);
  void Restore(std::int32_t currentLevel, std::int32_t currentMaxLevel, std::int32_t progress,
               std::int32_t maxReached);
  void OnCurrentLevelCompleted(bool automatic);

 private:
  std::int32_t _maxReachedLevel = -1;
  std::int32_t _maxPrevReachedLevel = -1;
  std::int32_t _currentMaxLevel = 1;
  std::int32_t _maxMobNumber = -1;
  std::int32_t _currentLevel = 1;
};

}  // namespace orvik::model
