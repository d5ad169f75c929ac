/*
 * Finds day and week bounds by arithmetic on ticks. The functions share no state. The week
 * functions rest on Next and Previous, which start from midnight and move zero to six days.
 */
#include "generic/time/calendar.h"

namespace orvik::generic::calendar {

DateTime Truncate(DateTime moment, TimeSpan span) {
  if (span.Ticks() == 0) return moment;
  return DateTime(moment.Ticks() - moment.Ticks() % span.Ticks());
}

double SecondsUntilExpired(DateTime now, std::optional<DateTime> expired) {
  if (!expired) return -1;
  if (now > *expired) return 0;
  return (*expired - now).TotalSeconds();
}

DateTime BeginOfDay(DateTime moment) { return moment.Date(); }

DateTime EndOfDay(DateTime moment) { return DateTime(moment.Date().Ticks() + TimeSpan::TicksPerDay - 1); }

DateTime Yesterday(DateTime moment) { return moment.Date() - TimeSpan(TimeSpan::TicksPerDay); }

DateTime Next(DateTime moment, DayOfWeek day) {
  // Adding 7 keeps the remainder from going negative: from Wednesday, 3, to Monday, 1, it is (1 -
  // 3 + 7) % 7 = 5 days.
  int ahead = (static_cast<int>(day) - static_cast<int>(moment.WeekDay()) + 7) % 7;
  return moment.Date() + TimeSpan(ahead * TimeSpan::TicksPerDay);
}

DateTime Previous(DateTime moment, DayOfWeek day) {
  int behind = (static_cast<int>(moment.WeekDay()) - static_cast<int>(day) + 7) % 7;
  return moment.Date() - TimeSpan(behind * TimeSpan::TicksPerDay);
}

DateTime BeginOfWeek(DateTime moment) { return Previous(moment, DayOfWeek::Monday); }

DateTime EndOfWeek(DateTime moment) { return EndOfDay(Next(moment, DayOfWeek::Sunday)); }

}  // namespace orvik::generic::calendar
