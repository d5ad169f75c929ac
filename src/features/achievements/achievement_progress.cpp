/*
 * Two meters that only report a change when their best rises: one takes amounts, the other takes
 * event times and counts those within a second. Each throws on the other's kind of update.
 */
#include "features/achievements/achievement_progress.h"

#include <algorithm>
#include <limits>

#include "generic/debug/errors.h"
#include "generic/time/time_span.h"

namespace orvik::features::achievements {

using generic::Quad;

bool AchievementProgress::Update(generic::DateTime) {
  throw generic::NotImplementedError("An amount is not counted by time");
}

bool AchievementProgress::Update(Quad value) {
  // The best is raised first and capped last: with a best of 3 and a cap of 10, 5 gives 5, 2 gives
  // 3 and 12 gives 10.
  Quad candidate = std::min(std::max(value, _inner), _max);
  if (candidate == _inner) return false;
  _inner = candidate;
  return true;
}

void AchievementProgress::Reset(Quad max) {
  _max = max;
  _inner = Quad::Zero;
}

Quad TimedAchievementProgress::Progress() const {
  return Quad(static_cast<std::int64_t>(std::min(_inner, _max)));
}

bool TimedAchievementProgress::Update(generic::DateTime time) {
  // An event exactly one second old still counts. Trimming to one below Capacity leaves room for
  // the new event.
  const generic::DateTime windowStart = time - generic::TimeSpan::FromSeconds(1);
  while (!_buffer.empty() && _buffer.front() < windowStart) _buffer.pop_front();
  while (_buffer.size() > Capacity - 1) _buffer.pop_front();
  _buffer.push_back(time);
  if (static_cast<std::int32_t>(_buffer.size()) <= _inner) return false;
  _inner = static_cast<std::int32_t>(_buffer.size());
  return true;
}

bool TimedAchievementProgress::Update(Quad) {
  throw generic::NotImplementedError("A rate is counted by time");
}

void TimedAchievementProgress::Reset(Quad max) {
  double value = static_cast<double>(max);
  // Clamped before the cast, because converting an out-of-range double to an integer is undefined.
  _max = value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
         : value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())
             ? std::numeric_limits<std::int32_t>::min()
             : static_cast<std::int32_t>(value);
  _buffer.clear();
}

}  // namespace orvik::features::achievements
