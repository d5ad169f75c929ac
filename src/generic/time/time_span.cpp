/*
 * Builds, adds, prints and parses durations held as a signed count of ticks. Integer arithmetic
 * goes through checked helpers that throw on overflow, while the factories taking a double
 * saturate at the ends of the range. ToString and TryParse share the form
 * "[-][d.]hh:mm[:ss[.fffffff]]", and both work on an unsigned magnitude with the sign kept apart.
 */
#include "generic/time/time_span.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "generic/time/time_text.h"

namespace orvik::generic {
namespace {

// Signed overflow is undefined behaviour in C++, so the built-in does the sum and reports whether
// it fitted.
int64_t CheckedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("TimeSpan overflowed");
  return sum;
}

int64_t CheckedMultiply(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) throw std::overflow_error("TimeSpan overflowed");
  return product;
}

TimeSpan Saturated(double amount, double ticksPerUnit) {
  if (std::isnan(amount)) return TimeSpan::Zero();
  // Rounded to the nearest tick, so that 0.1 s is exactly one million ticks.
  double ticks = std::round(amount * ticksPerUnit);
  // The bound is 2^63, one more than the largest int64_t, which a double cannot hold exactly.
  // Casting a value at or past it would be undefined, hence the test comes before the cast and
  // includes equality.
  if (ticks >= 9.2233720368547758e18) return TimeSpan::MaxValue();
  if (ticks <= -9.2233720368547758e18) return TimeSpan::MinValue();
  return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                             int64_t milliseconds) {
  // Parts may differ in sign: 1 day and -1 hour make 23 hours. Each step is checked, so a partial
  // sum that overflows throws even if a later part would bring it back into range.
  int64_t ticks = CheckedMultiply(days, TicksPerDay);
  ticks = CheckedAdd(ticks, CheckedMultiply(hours, TicksPerHour));
  ticks = CheckedAdd(ticks, CheckedMultiply(minutes, TicksPerMinute));
  ticks = CheckedAdd(ticks, CheckedMultiply(seconds, TicksPerSecond));
  ticks = CheckedAdd(ticks, CheckedMultiply(milliseconds, TicksPerMillisecond));
  return TimeSpan(ticks);
}

TimeSpan TimeSpan::FromDays(double days) { return Saturated(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return Saturated(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Saturated(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Saturated(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return Saturated(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(CheckedAdd(_ticks, other._ticks)); }

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t difference = 0;
  if (__builtin_sub_overflow(_ticks, other._ticks, &difference))
    throw std::overflow_error("TimeSpan overflowed");
  return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
  // The smallest value has no positive counterpart in int64_t.
  if (_ticks == std::numeric_limits<int64_t>::min()) throw std::overflow_error("TimeSpan overflowed");
  return TimeSpan(-_ticks);
}

std::string TimeSpan::ToString() const {
  std::string out;
  // Magnitudes are taken unsigned so that the smallest span prints too.
  uint64_t ticks = _ticks < 0 ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
  if (_ticks < 0) out += '-';
  uint64_t days = ticks / TicksPerDay;
  // The day part appears only when it is not zero: 36 hours give "1.12:00:00" and minus 90 seconds
  // "-00:01:30".
  if (days != 0) {
    out += std::to_string(days);
    out += '.';
  }
  time_text::AppendDigits(out, ticks / TicksPerHour % 24, 2);
  out += ':';
  time_text::AppendDigits(out, ticks / TicksPerMinute % 60, 2);
  out += ':';
  time_text::AppendDigits(out, ticks / TicksPerSecond % 60, 2);
  if (uint64_t fraction = ticks % TicksPerSecond; fraction != 0) {
    out += '.';
    time_text::AppendDigits(out, fraction, 7);
  }
  return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  time_text::Cursor cursor(text);
  cursor.SkipSpace();
  // The sign is applied to the whole total at the end, so "-1.12:00" is minus 36 hours.
  bool negative = cursor.Take('-');
  std::optional<uint64_t> first = cursor.Number(8);
  if (!first) return std::nullopt;
  uint64_t days = 0;
  uint64_t hours = 0;
  // The character after the first number decides what it counts: a dot makes it days, a colon
  // hours. After a dot, hours and minutes must follow, so "1.5" is refused and not read as a day
  // and a half.
  if (cursor.Take('.')) {
    days = *first;
    std::optional<uint64_t> h = cursor.Number(2);
    if (!h) return std::nullopt;
    hours = *h;
    if (!cursor.Take(':')) return std::nullopt;
  } else if (cursor.Take(':')) {
    hours = *first;
  } else {
    // A plain number is a count of days.
    cursor.SkipSpace();
    // 10675199 is the number of whole days that fit in int64_t ticks, so the product below cannot
    // overflow.
    if (!cursor.AtEnd() || *first > 10'675'199) return std::nullopt;
    int64_t ticks = static_cast<int64_t>(*first) * TicksPerDay;
    return TimeSpan(negative ? -ticks : ticks);
  }
  std::optional<uint64_t> minutes = cursor.Number(2);
  if (!minutes) return std::nullopt;
  uint64_t seconds = 0;
  uint64_t fraction = 0;
  if (cursor.Take(':')) {
    std::optional<uint64_t> s = cursor.Number(2);
    if (!s) return std::nullopt;
    seconds = *s;
    if (cursor.Take('.')) {
      std::optional<uint64_t> f = cursor.Fraction7();
      if (!f) return std::nullopt;
      fraction = *f;
    }
  }
  cursor.SkipSpace();
  // Hours stop at 23 even without a day part: 36 hours must be written "1.12:00". The limit on
  // days keeps the unsigned sum below from wrapping, and the comparison after it catches a last
  // day that runs past the signed range.
  if (!cursor.AtEnd() || hours > 23 || *minutes > 59 || seconds > 59 || days > 10'675'199)
    return std::nullopt;
  uint64_t ticks = days * TicksPerDay + hours * TicksPerHour + *minutes * TicksPerMinute +
                   seconds * TicksPerSecond + fraction;
  if (ticks > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
  int64_t signedTicks = static_cast<int64_t>(ticks);
  return TimeSpan(negative ? -signedTicks : signedTicks);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  if (std::optional<TimeSpan> span = TryParse(text)) return *span;
  throw std::invalid_argument("Not a duration: '" + std::string(text) + "'");
}

}  // namespace orvik::generic
