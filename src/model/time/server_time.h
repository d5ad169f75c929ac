#pragma once

#include <cstdint>

#include "generic/time/date_time.h"

namespace orvik::model {

// The game day and week of a realm whose day is shifted by a number of hours against UTC.
class ServerTime {
 public:
  ServerTime(generic::DateTime current, std::int32_t offset) : _current(current), _offset(offset) {}

  // The time this was made with, in UTC.
  generic::DateTime Current() const { return _current; }
  std::int32_t Offset() const { return _offset; }

  // Monday 1 to Saturday 6, Sunday 7.
  static std::int32_t AdaptiveDayOfWeek(const generic::DateTime& time);

  generic::DateTime BeginningOfDay() const;
  generic::DateTime EndOfDay() const;
  generic::DateTime BeginningOfWeek() const;
  generic::DateTime EndOfWeek() const;
  bool IsSunday() const;
  // Sunday 0, Monday 1 ... Saturday 6, counted in the game week.
  std::int32_t DayOfWeek() const;

 private:
  generic::DateTime Local() const;

  generic::DateTime _current;
  std::int32_t _offset;
};

}  // namespace orvik::model
