// Spans of the builder core: signed 64-bit counts of 100 ns ticks, with the unset and never
// markers at the ends of the range, and the two roundings the core uses.
#pragma once

#include <cstdint>
#include <limits>

namespace orvik::idle_builder {

using RhSpan = std::int64_t;

namespace rh_time {

inline constexpr std::int64_t TicksPerMillisecond = 10'000;
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

// A slot time that holds no moment.
inline constexpr RhSpan Unset = std::numeric_limits<std::int64_t>::min();
// A moment that never comes.
inline constexpr RhSpan Never = std::numeric_limits<std::int64_t>::max();

constexpr bool IsSet(RhSpan span) { return span > Unset; }

// Seconds as a span of whole milliseconds, halves away from zero. Amounts beyond the range
// saturate short of the two markers; not-a-number gives zero.
RhSpan FromSeconds(double seconds);
// A span times a factor, rounded to the nearest tick with halves to even.
RhSpan Scale(RhSpan span, double factor);
// A span divided by a divisor, rounded like Scale.
RhSpan Divide(RhSpan span, double divisor);
// a + b, saturating short of the markers; a marker operand is returned unchanged.
RhSpan Add(RhSpan a, RhSpan b);
// a - b for two real moments; markers give zero.
RhSpan Between(RhSpan later, RhSpan earlier);

constexpr double ToSeconds(RhSpan span) { return static_cast<double>(span) / TicksPerSecond; }
constexpr std::int64_t Days(RhSpan span) { return span / TicksPerDay; }
constexpr std::int64_t Hours(RhSpan span) { return span / TicksPerHour % 24; }
constexpr std::int64_t Minutes(RhSpan span) { return span / TicksPerMinute % 60; }
constexpr RhSpan DayStart(RhSpan span) { return Days(span) * TicksPerDay; }

}  // namespace rh_time
}  // namespace orvik::idle_builder
