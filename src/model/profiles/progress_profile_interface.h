#pragma once

#include <cstdint>

namespace orvik::model {

struct GameSave;
struct WarpData;
struct DarkRitualData;

// Where the player stands in the level sequence, and the replies that move it.
class IProgressProfile {
 public:
  virtual ~IProgressProfile() = default;

  virtual std::int32_t MaxReachedLevel() const = 0;
  virtual std::int32_t PreviousMaxReachedLevel() const = 0;
  virtual std::int32_t CurrentMaxLevel() const = 0;
  virtual void SetCurrentMaxLevel(std::int32_t level) = 0;
  virtual std::int32_t CurrentLevel() const = 0;
  virtual void SetCurrentLevel(std::int32_t level) = 0;
  virtual std::int32_t CurrentMobNumber() const = 0;
  virtual void SetCurrentMobNumber(std::int32_t number) = 0;
  // None gives a fresh start.
  virtual void Restore(const GameSave* save) = 0;
  virtual void OnTimeWarped(const WarpData& warp) = 0;
  virtual void OnDarkRitual(const DarkRitualData& data) = 0;
  virtual void OnCurrentLevelCompleted(bool automatic) = 0;
};

}  // namespace orvik::model
