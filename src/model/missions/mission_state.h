// How far one mission has come, as a list of missions shows it.
#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"

namespace orvik::model {

// Gives readers one mission's completion, visibility and unlocking through an interface without
// setters, while the code that holds the concrete class fills the values in.
class IMissionState {
 public:
  virtual ~IMissionState() = default;
  virtual std::int32_t MissionID() const = 0;
  virtual config::MissionCompletionState State() const = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsUnlocked() const = 0;
};

// The three values are independent: no setter checks or changes another, so the caller keeps them
// in step. Until set, a mission is Unknown, hidden and locked.
class MissionState final : public IMissionState {
 public:
  explicit MissionState(std::int32_t missionId) : _missionId(missionId) {}

  std::int32_t MissionID() const override { return _missionId; }
  config::MissionCompletionState State() const override { return _state; }
  bool IsVisible() const override { return _isVisible; }
  bool IsUnlocked() const override { return _isUnlocked; }
  void SetState(config::MissionCompletionState state) { _state = state; }
  void SetVisible(bool visible) { _isVisible = visible; }
  void SetUnlocked(bool unlocked) { _isUnlocked = unlocked; }

 private:
  std::int32_t _missionId;
  config::MissionCompletionState _state = config::MissionCompletionState::Unknown;
  bool _isVisible = false;
  bool _isUnlocked = false;
};

}  // namespace orvik::model
