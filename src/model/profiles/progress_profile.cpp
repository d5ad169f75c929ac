/*
 * Moves the player through the levels so that, as read, the current level stays within the current
 * maximum and that within the highest level reached. The setters drop a value that breaks this
 * order, while Restore stores its values unchecked and leaves the capping to the getters.
 */
#include "model/profiles/progress_profile.h"

#include <algorithm>

#include "model/heroes/dark_ritual_data.h"
#include "model/save/game_save.h"
#include "model/save/warp_data.h"

namespace orvik::model {

std::int32_t ProgressProfile::CurrentMaxLevel() const {
  return std::min(_currentMaxLevel, MaxReachedLevel());
}

std::int32_t ProgressProfile::CurrentLevel() const { return std::min(_currentLevel, CurrentMaxLevel()); }

void ProgressProfile::SetMaxReachedLevel(std::int32_t level) {
  // The reached maximum never falls here; only Restore can lower it.
  if (level > MaxLevelThreshold || level <= _maxReachedLevel) return;
  _maxPrevReachedLevel = _maxReachedLevel;
  _maxReachedLevel = level;
}

void ProgressProfile::SetCurrentMaxLevel(std::int32_t level) {
  if (level <= MaxReachedLevel()) _currentMaxLevel = level;
}

void ProgressProfile::SetCurrentLevel(std::int32_t level) {
  if (level <= CurrentMaxLevel()) _currentLevel = level;
}

void ProgressProfile::SetCurrentMobNumber(std::int32_t number) {
  _maxMobNumber = std::clamp(number, -1, MaxDefaultMobsCount - 1);
}

void ProgressProfile::Restore(const GameSave* save) {
  if (save == nullptr) {
    Restore(1, 1, -1, 1);
    return;
  }
  Restore(save->CurrentLevel, save->CurrentMaxLevel, save->CurrentLevelProgress, save->MaxReachedLevel);
}

void ProgressProfile::Restore(std::int32_t currentLevel, std::int32_t currentMaxLevel, std::int32_t progress,
                              std::int32_t maxReached) {
  _currentLevel = currentLevel;
  _currentMaxLevel = currentMaxLevel;
  _maxMobNumber = progress;
  _maxReachedLevel = maxReached;
  // Both maxima start equal, so a restore leaves no gap between them.
  _maxPrevReachedLevel = maxReached;
}

void ProgressProfile::OnTimeWarped(const WarpData& warp) {
  Restore(warp.CurrentLevel, warp.CurrentMaxLevel, warp.CurrentLevelProgress, warp.MaxReachedLevel);
}

void ProgressProfile::OnDarkRitual(const DarkRitualData& data) {
  Restore(data.CurrentLevel, data.CurrentMaxLevel, data.CurrentLevelProgress, data.MaxReachedLevel);
}

void ProgressProfile::OnCurrentLevelCompleted(bool automatic) {
  // The reached maximum must rise first, or SetCurrentMaxLevel would refuse the next level. With
  // both at 10, both become 11; with 5 of 10, only the current maximum rises, to 6. At the
  // threshold neither moves.
  if (CurrentMaxLevel() == MaxReachedLevel()) SetMaxReachedLevel(MaxReachedLevel() + 1);
  SetCurrentMaxLevel(CurrentMaxLevel() + 1);
  _maxMobNumber = -1;
  if (automatic) SetCurrentLevel(CurrentMaxLevel());
}

}  // namespace orvik::model
