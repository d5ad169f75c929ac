// A signed length of time counted in ticks of 100 nanoseconds.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::generic {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  // Days, hours, minutes, seconds and milliseconds added up; throws std::out_of_range on overflow.
  static TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                            int64_t milliseconds = 0);

  // From floating-point amounts: saturated at the 64-bit tick limits, NaN gives zero.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  constexpr int64_t Ticks() const { return _ticks; }
  // Whole components, truncated toward zero and carrying the span's sign.
  constexpr int32_t Days() const { return static_cast<int32_t>(_ticks / TicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>(_ticks / TicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(_ticks / TicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(_ticks / TicksPerSecond % 60); }
  constexpr int32_t Milliseconds() const { return static_cast<int32_t>(_ticks / TicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

  // Arithmetic throws std::overflow_error where the tick count would not fit.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  TimeSpan Duration() const { return _ticks < 0 ? -*this : *this; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

  // The invariant form "[-][d.]hh:mm:ss[.fffffff]": days only when there are any, the fraction
  // only when it is not zero, with seven digits.
  std::string ToString() const;
  // Reads "[-]d", "[-][d.]hh:mm", "[-][d.]hh:mm:ss" and "[-][d.]hh:mm:ss.f" (one to seven fraction
  // digits), white space around. Hours below 24, minutes and seconds below 60.
  static std::optional<TimeSpan> TryParse(std::string_view text);
  // As TryParse; throws std::invalid_argument for text that is not a duration.
  static TimeSpan Parse(std::string_view text);

 private:
  int64_t _ticks = 0;
};

}  // namespace orvik::generic
