// The builder's two times, game time and real time, the fixed day schedule, and the minute,
// hour and real-second boundaries that the cycle steps to.
#pragma once

#include <cstdint>
#include <vector>

#include "idle_builder/core/rh_enums.h"
#include "idle_builder/core/rh_event.h"
#include "idle_builder/core/rh_time.h"

namespace orvik::idle_builder {

// Covers the hours from StartHour up to, but not including, EndHour. The default record covers
// none and stands for no activity.
struct RhActivitySchedule {
  RhActivityType Activity = RhActivityType::None;
  std::int32_t StartHour = 0;
  std::int32_t EndHour = 0;
};

class RhDaySchedule {
 public:
  static const std::vector<RhActivitySchedule>& Activities();
  static int GetActivityIndex(RhSpan time);
  static const RhActivitySchedule& GetActivity(RhSpan time);
  static const RhActivitySchedule& GetNextActivity(RhSpan time);
  static const RhActivitySchedule& GetSleepActivity();
};

// The reading side of the clock: holders can see the times and subscribe, but cannot move time.
class IRhGameClock {
 public:
  virtual ~IRhGameClock() = default;
  virtual RhSpan RealTime() const = 0;
  virtual RhSpan GameTime() const = 0;
  virtual RhActivityType Activity() const = 0;
  virtual RhEvent<RhActivityType, RhActivityType>& ActivityChanged() = 0;
  virtual RhEvent<RhSpan>& GameMinuteChanged() = 0;
};

// What one UpdateTime call reached; several flags can be set together, as at a full hour.
struct RhTimeUpdate {
  RhSpan GameTime = 0;
  // Stays None when the activity did not change.
  RhActivityType NewActivity = RhActivityType::None;
  bool MinuteReached = false;
  // Hours and real seconds have no event, so the caller must act on these flags.
  bool HourReached = false;
  bool RealSecondReached = false;
};

class RhGameClock final : public IRhGameClock {
 public:
  explicit RhGameClock(double gameTimeScale);

  RhSpan RealTime() const override { return _realTime; }
  RhSpan GameTime() const override { return _gameTime; }
  RhActivityType Activity() const override { return _activity; }
  RhEvent<RhActivityType, RhActivityType>& ActivityChanged() override { return _activityChanged; }
  RhEvent<RhSpan>& GameMinuteChanged() override { return _gameMinuteChanged; }
  double SleepDurationInRealtimeSecs() const { return _sleepDurationInRealtimeSecs; }
  double GameTimeScale() const { return _gameTimeScale; }

  // Must run before the first UpdateTime, since the marks below start at 0 and would all count as
  // reached.
  void Init(std::int64_t gameTimeTicks);
  // Takes the new absolute game time, not the time passed.
  RhTimeUpdate UpdateTime(RhSpan newTime);
  RhSpan GetNextImportantTimeChange() const;
  RhActivityType GetNextActivity() const;

 private:
  void MoveMinuteAndHour();

  // Always recomputed from _gameTime and the scale, never advanced by itself, so the two cannot
  // drift apart.
  RhSpan _realTime = 0;
  RhSpan _gameTime = 0;
  RhActivityType _activity = RhActivityType::None;
  double _sleepDurationInRealtimeSecs;
  RhEvent<RhActivityType, RhActivityType> _activityChanged;
  RhEvent<RhSpan> _gameMinuteChanged;
  double _gameTimeScale;
  // The three marks are in game ticks, the real-second one included, so they compare directly with
  // _gameTime.
  RhSpan _nextRealtimeSecondChangeTime = 0;
  RhSpan _nextGameMinuteChangeTime = 0;
  RhSpan _nextGameHourChangeTime = 0;
};

}  // namespace orvik::idle_builder
