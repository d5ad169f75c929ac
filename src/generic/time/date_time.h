// A moment in universal time, counted in ticks of 100 nanoseconds from 0001-01-01 00:00:00 to
// the end of the year 9999.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "generic/time/time_span.h"

namespace orvik::generic {

enum class DayOfWeek : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  // Throws std::out_of_range outside [0, MaxTicks].
  constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
  }
  // Throws std::out_of_range for a date or time of day that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
  // Seconds or milliseconds since 1970-01-01, as servers send them; throws std::out_of_range
  // outside the calendar.
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);

  constexpr int64_t Ticks() const { return _ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
  DayOfWeek WeekDay() const { return static_cast<DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  // Midnight of the same day.
  DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay); }
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // Moving in time throws std::out_of_range when the result leaves the calendar.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMilliseconds(double milliseconds) const {
    return *this + TimeSpan::FromMilliseconds(milliseconds);
  }
  // Calendar months and years; the day is clipped to the length of the target month.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  // Whole seconds since 1970-01-01, truncated toward zero.
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  constexpr auto operator<=>(const DateTime&) const = default;

  // The invariant round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffZ".
  std::string ToString() const;
  // A custom pattern: y to yyyyy, MMMM, MMM, MM, M, dddd, ddd, dd, d, HH, H, hh, h, mm, m, ss, s,
  // f to fffffff, tt, K and z to zzz (always universal time), text in single or double quotes and
  // "\x" as literals; anything else is copied. Month and day names are English.
  std::string Format(std::string_view pattern) const;

  // Reads the invariant forms: ISO 8601 dates with an optional time after "T" or a blank, an
  // optional fraction and an optional zone ("Z" or an offset, which is applied to give universal
  // time); month/day/year with an optional 24-hour or AM/PM time; and dates with English month
  // names ("Fri, 03 May 2024 15:17:09 GMT", "May 3, 2024"). A missing time is midnight.
  static std::optional<DateTime> TryParse(std::string_view text);
  // As TryParse; throws std::invalid_argument for text that is not a date-time.
  static DateTime Parse(std::string_view text);

 private:
  int64_t _ticks = 0;
};

}  // namespace orvik::generic
