/*
 * Keeps game time and the real time derived from it, and tells the caller which boundaries a step
 * has reached. A fixed list of activities covers the day and gives the current activity for a
 * time. Init sets the time and the next minute, hour and real-second marks; UpdateTime then moves
 * the time, raises events and pushes each reached mark forward. The caller is expected to step to
 * GetNextImportantTimeChange, because one update reports a mark once however far it jumps.
 */
#include "idle_builder/clock/game_clock.h"

#include <algorithm>

#include "idle_builder/core/core_log.h"

namespace orvik::idle_builder {
namespace {

// Entries must run in order, each starting where the previous one ends, from hour 0 to hour 24. A
// break in this is logged, and the schedule is still used.
std::vector<RhActivitySchedule> MakeSchedule() {
  std::vector<RhActivitySchedule> schedule{{RhActivityType::Sleep, 0, 6},
                                           {RhActivityType::Work, 6, 12},
                                           {RhActivityType::Meal, 12, 15},
                                           {RhActivityType::Work, 15, 21},
                                           {RhActivityType::Meal, 21, 24}};
  for (std::size_t i = 0; i + 1 < schedule.size(); ++i) {
    if (schedule[i].EndHour != schedule[i + 1].StartHour) RhCoreLog::LogError("Incorrect schedule");
  }
  if (schedule.front().StartHour != 0 || schedule.back().EndHour != 24)
    RhCoreLog::LogError("Incorrect schedule");
  return schedule;
}

}  // namespace

// Built on first use and kept for the whole run, so references to its entries stay valid.
const std::vector<RhActivitySchedule>& RhDaySchedule::Activities() {
  static const std::vector<RhActivitySchedule> schedule = MakeSchedule();
  return schedule;
}

int RhDaySchedule::GetActivityIndex(RhSpan time) {
  auto hour = static_cast<std::int32_t>(rh_time::Hours(time));
  const auto& activities = Activities();
  for (std::size_t i = 0; i < activities.size(); ++i) {
    // The start hour belongs to the entry and the end hour does not: hour 12 gives index 2, the
    // first Meal, not the Work that ends there.
    if (activities[i].StartHour <= hour && hour < activities[i].EndHour) return static_cast<int>(i);
  }
  return -1;
}

// An hour outside the schedule yields a shared record of type None, so the reference is always
// usable.
const RhActivitySchedule& RhDaySchedule::GetActivity(RhSpan time) {
  static const RhActivitySchedule kNone;
  int index = GetActivityIndex(time);
  return index < 0 ? kNone : Activities()[static_cast<std::size_t>(index)];
}

const RhActivitySchedule& RhDaySchedule::GetNextActivity(RhSpan time) {
  int index = GetActivityIndex(time);
  const auto& activities = Activities();
  // The remainder wraps the day: after index 4 comes 5 % 5 = 0, Sleep. An index of -1 also leads
  // to entry 0.
  return activities[static_cast<std::size_t>(index + 1) % activities.size()];
}

// The schedule must keep a Sleep entry, because the search result is dereferenced without a test.
const RhActivitySchedule& RhDaySchedule::GetSleepActivity() {
  const auto& activities = Activities();
  auto found = std::find_if(activities.begin(), activities.end(), [](const RhActivitySchedule& entry) {
    return entry.Activity == RhActivityType::Sleep;
  });
  return *found;
}

RhGameClock::RhGameClock(double gameTimeScale) : _gameTimeScale(gameTimeScale) {
  const RhActivitySchedule& sleep = RhDaySchedule::GetSleepActivity();
  // Six hours of sleep are 21600 game seconds; at a scale of 60 that is 360 real seconds. The
  // scale must not be 0.
  std::int64_t seconds = static_cast<std::int64_t>(sleep.EndHour - sleep.StartHour) * 3600;
  _sleepDurationInRealtimeSecs = static_cast<double>(seconds) / gameTimeScale;
}

// Each mark is strictly later than the current time: 2.5 minutes gives minute 3, and exactly 3
// gives 4.
void RhGameClock::MoveMinuteAndHour() {
  _nextGameMinuteChangeTime = (_gameTime / rh_time::TicksPerMinute + 1) * rh_time::TicksPerMinute;
  _nextGameHourChangeTime = (_gameTime / rh_time::TicksPerHour + 1) * rh_time::TicksPerHour;
}

// Sets the activity without raising an event, so listeners hear only of later changes.
void RhGameClock::Init(std::int64_t gameTimeTicks) {
  _gameTime = gameTimeTicks;
  _realTime = rh_time::Divide(_gameTime, _gameTimeScale);
  // Real seconds fall every `period` game ticks from the region's start, and the step at each one
  // has run before any save is made. A fresh region steps its first second at once; a loaded one
  // goes on at the next second, so that loading never runs a second twice.
  RhSpan period = std::max<RhSpan>(1, rh_time::Scale(rh_time::TicksPerSecond, _gameTimeScale));
  // With a period of 100 ticks, a save at 250 goes on at 300 and a save at 300 goes on at 400.
  _nextRealtimeSecondChangeTime = _gameTime <= 0 ? _gameTime : (_gameTime / period + 1) * period;
  MoveMinuteAndHour();
  _activity = RhDaySchedule::GetActivity(_gameTime).Activity;
}

RhTimeUpdate RhGameClock::UpdateTime(RhSpan newTime) {
  RhTimeUpdate update;
  _gameTime = newTime;
  _realTime = rh_time::Divide(newTime, _gameTimeScale);
  update.GameTime = newTime;
  RhActivityType old = _activity;
  _activity = RhDaySchedule::GetActivity(_gameTime).Activity;
  if (_activity != old) {
    // Time and activity are already updated here, so listeners that ask the clock see the new
    // state. This event comes before the minute event.
    _activityChanged.Raise(old, _activity);
    update.NewActivity = _activity;
  }
  if (_nextGameMinuteChangeTime <= _gameTime) {
    _gameMinuteChanged.Raise(_gameTime);
    _nextGameMinuteChangeTime = (_gameTime / rh_time::TicksPerMinute + 1) * rh_time::TicksPerMinute;
    update.MinuteReached = true;
  }
  if (_nextGameHourChangeTime <= _gameTime) {
    _nextGameHourChangeTime = (_gameTime / rh_time::TicksPerHour + 1) * rh_time::TicksPerHour;
    update.HourReached = true;
  }
  if (_nextRealtimeSecondChangeTime <= _gameTime) {
    // Counted from the time reached: with a period of 100, a mark met at 300 moves to 400, but one
    // passed at 320 moves to 420. Landing on the mark keeps the seconds on the multiples Init
    // uses.
    _nextRealtimeSecondChangeTime =
        rh_time::Add(_gameTime, rh_time::Scale(rh_time::TicksPerSecond, _gameTimeScale));
    update.RealSecondReached = true;
  }
  return update;
}

RhSpan RhGameClock::GetNextImportantTimeChange() const {
  // The hour mark can be left out because every whole hour is also a whole minute.
  return std::min(_nextGameMinuteChangeTime, _nextRealtimeSecondChangeTime);
}

RhActivityType RhGameClock::GetNextActivity() const {
  return RhDaySchedule::GetNextActivity(_gameTime).Activity;
}

}  // namespace orvik::idle_builder
