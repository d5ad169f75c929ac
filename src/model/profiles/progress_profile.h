/*
 * Declares the level state behind IProgressProfile: the highest level reached, the one before it,
 * the current maximum, the current level and the mob number. Replies replace all of it through
 * Restore, while play moves it step by step through the setters and OnCurrentLevelCompleted.
 */
#pragma once

#include <cstdint>

#include "model/gameplay/constants.h"
#include "model/profiles/progress_profile_interface.h"

namespace orvik::model {

// Where the player stands in the level sequence: highest level reached, level farmed, mob within it.
class ProgressProfile final : public IProgressProfile {
 public:
  static constexpr std::int32_t MaxLevelThreshold = constants::MaxLevelThreshold;
  static constexpr std::int32_t MaxDefaultMobsCount = constants::MaxDefaultMobsCount;

  std::int32_t MaxReachedLevel() const override { return _maxReachedLevel; }
  std::int32_t PreviousMaxReachedLevel() const override { return _maxPrevReachedLevel; }
  std::int32_t CurrentMaxLevel() const override;
  std::int32_t CurrentLevel() const override;
  std::int32_t CurrentMobNumber() const override { return _maxMobNumber; }
  void SetMaxReachedLevel(std::int32_t level);
  void SetCurrentMaxLevel(std::int32_t level) override;
  void SetCurrentLevel(std::int32_t level) override;
  void SetCurrentMobNumber(std::int32_t number) override;

  // The server's values as they are; none gives a fresh start.
  void Restore(const GameSave* save) override;
  void Restore(std::int32_t currentLevel, std::int32_t currentMaxLevel, std::int32_t progress,
               std::int32_t maxReached);
  void OnTimeWarped(const WarpData& warp) override;
  void OnDarkRitual(const DarkRitualData& data) override;
  void OnCurrentLevelCompleted(bool automatic) override;

 private:
  // Until a Restore this is -1, and because the getters cap by it, CurrentMaxLevel() and
  // CurrentLevel() read -1 too, despite their stored 1.
  std::int32_t _maxReachedLevel = -1;
  std::int32_t _maxPrevReachedLevel = -1;
  std::int32_t _currentMaxLevel = 1;
  // The setter keeps this from -1 to MaxDefaultMobsCount - 1; -1 is also what a completed level
  // leaves.
  std::int32_t _maxMobNumber = -1;
  std::int32_t _currentLevel = 1;
};

}  // namespace orvik::model
