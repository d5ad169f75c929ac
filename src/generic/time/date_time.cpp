/*
 * Turns tick counts into calendar dates and text, and back. Both directions rest on DaysFromCivil
 * and CivilFromDays, which work in years that start in March so that the leap day comes last.
 * Getters, AddMonths and Format split ticks through CivilOf, while the constructor, AddMonths and
 * the parser build ticks through TicksOf. TryParse tries three readers in turn; each reads a date
 * and leaves the rest to ReadTimeAndZone, which brings the result to universal time. The readers
 * report bad text as nullopt, while construction and moving in time throw.
 */
#include "generic/time/date_time.h"

#include <array>

#include "generic/time/time_text.h"

namespace orvik::generic {
namespace {

// Indexed by the month less one; MonthByName turns the index back into a month, so the order
// matters.
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// Indexed by DayOfWeek, so Sunday comes first.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // January and February count as months 10 and 11 of the year before, so a leap day ends its year
  // and shifts no later month.
  year -= month <= 2 ? 1 : 0;
  // The Gregorian calendar repeats every 400 years, or 146097 days. Taking off 399 makes the
  // division round down for negative years, which keeps yearOfEra within 0 to 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // For month m counted from March, (153 * m + 2) / 5 is the number of days before it: 0, 31, 61,
  // 92 and so on. For 0001-01-01, m is 10 and the result is 306 + 1 - 1 = 306, which the last line
  // brings to day 0.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 306 days lie between 0000-03-01, where the count starts, and 0001-01-01.
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 306;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil for days from 0 on; the era division does not round down for
// negative counts. Day 0 becomes 306, which gives yearOfEra 0 and mp 10, hence day 1, month 1 and,
// since January belongs to the March year before, year 0 + 1.
Civil CivilFromDays(int64_t days) {
  days += 306;
  const int64_t era = days / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives whole years. On the era's
  // last day, 146096, this is 145999 / 365 = 399; without the last term it would be 400.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula of DaysFromCivil; mp runs from 0 for March to 11 for February.
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay); }

// The month is tested before DaysInMonth is called, because that throws for a month outside 1 to
// 12 and the parser needs a plain refusal.
bool ValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month);
}

// Checks the date but not timeTicks, which the callers keep within one day.
std::optional<int64_t> TicksOf(int year, int month, int day, int64_t timeTicks) {
  if (!ValidDate(year, month, day)) return std::nullopt;
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
             TimeSpan::TicksPerDay +
         timeTicks;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || millisecond < 0 || millisecond > 999) {
    throw std::out_of_range("Not a valid date and time");
  }
  // The checks above cover what TicksOf refuses, so the optional holds a value here.
  _ticks = *TicksOf(year, month, day,
                    hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                        second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond);
}

// 1900 divides by 100 but not by 400 and is a common year; 2000 divides by both and is a leap
// year.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("Month out of range");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t kLimit = MaxTicks / TimeSpan::TicksPerSecond;
  // Keeps the multiplication below from overflowing. The lower bound is exact, as -62135596800
  // seconds lands on tick 0. The upper one is wider than the calendar: a count near kLimit passes
  // here, and the DateTime constructor throws once the epoch is added.
  if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond || seconds > kLimit) {
    throw std::out_of_range("Unix time out of range");
  }
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kLimit = MaxTicks / TimeSpan::TicksPerMillisecond;
  if (milliseconds < -UnixEpochTicks / TimeSpan::TicksPerMillisecond || milliseconds > kLimit) {
    throw std::out_of_range("Unix time out of range");
  }
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond);
}

int DateTime::Year() const { return CivilOf(_ticks).year; }
int DateTime::Month() const { return CivilOf(_ticks).month; }
int DateTime::Day() const { return CivilOf(_ticks).day; }

int DateTime::DayOfYear() const {
  Civil civil = CivilOf(_ticks);
  // The day count less that of 1 January, plus one: 1 February is 31 + 1 = 32.
  return static_cast<int>(_ticks / TimeSpan::TicksPerDay - DaysFromCivil(civil.year, 1, 1)) + 1;
}

DateTime DateTime::operator+(TimeSpan span) const {
  int64_t ticks = 0;
  // A large span can leave the range of int64_t before the sum is compared with MaxTicks, so
  // overflow is tested first.
  if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
    throw std::out_of_range("DateTime moved out of range");
  }
  return DateTime(ticks);
}

// Adding -span would not do the same: negating the smallest TimeSpan throws std::overflow_error,
// not std::out_of_range.
DateTime DateTime::operator-(TimeSpan span) const {
  int64_t ticks = 0;
  if (__builtin_sub_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
    throw std::out_of_range("DateTime moved out of range");
  }
  return DateTime(ticks);
}

DateTime DateTime::AddMonths(int months) const {
  Civil civil = CivilOf(_ticks);
  // Counts months in one number so that years carry by division. 2024-01-31 plus one month is 2024
  // * 12 + 0 + 1 = 24289, which gives year 2024 and remainder 1, February, where day 31 is clipped
  // to 29. Going one month back then gives 2024-01-29, not the 31st.
  int64_t index = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1) + months;
  int64_t year = index / 12;
  int month = static_cast<int>(index % 12) + 1;
  // A negative index ends up in year 0 or below and is refused here, before DaysInMonth gets a
  // month that may lie outside 1 to 12.
  if (year < 1 || year > 9999) throw std::out_of_range("DateTime moved out of range");
  int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
  return DateTime(*TicksOf(static_cast<int>(year), month, day, _ticks % TimeSpan::TicksPerDay));
}

int64_t DateTime::ToUnixSeconds() const { return (_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond; }
int64_t DateTime::ToUnixMilliseconds() const {
  return (_ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

std::string DateTime::ToString() const { return Format("yyyy-MM-ddTHH:mm:ss.fffffffZ"); }

// Walks the pattern in runs of one repeated character, whose length picks the form of the field.
// Case matters: M is the month and m the minute.
std::string DateTime::Format(std::string_view pattern) const {
  const Civil civil = CivilOf(_ticks);
  const int hour = Hour();
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    auto number = [&](uint64_t value, size_t width) {
      time_text::AppendDigits(out, value, static_cast<int>(width));
    };
    switch (c) {
      case 'y':
        if (run <= 2) {
          number(static_cast<uint64_t>(civil.year % 100), run);
        } else {
          number(static_cast<uint64_t>(civil.year), run);
        }
        break;
      case 'K':
        out += 'Z';
        break;
      case 'z':
        out += run == 1 ? "+0" : run == 2 ? "+00" : "+00:00";
        break;
      case 'M':
        if (run >= 4) {
          out += kMonthNames[static_cast<size_t>(civil.month - 1)];
        } else if (run == 3) {
          out += kMonthNames[static_cast<size_t>(civil.month - 1)].substr(0, 3);
        } else {
          number(static_cast<uint64_t>(civil.month), run);
        }
        break;
      case 'd':
        if (run >= 4) {
          out += kDayNames[static_cast<size_t>(WeekDay())];
        } else if (run == 3) {
          out += kDayNames[static_cast<size_t>(WeekDay())].substr(0, 3);
        } else {
          number(static_cast<uint64_t>(civil.day), run);
        }
        break;
      case 'H':
        // A longer run of H is held to a width of two, as are those of h, m and s.
        number(static_cast<uint64_t>(hour), std::min<size_t>(run, 2));
        break;
      case 'h':
        // Hour 0 is written as 12 and hour 13 as 1.
        number(static_cast<uint64_t>(hour % 12 == 0 ? 12 : hour % 12), std::min<size_t>(run, 2));
        break;
      case 'm':
        number(static_cast<uint64_t>(Minute()), std::min<size_t>(run, 2));
        break;
      case 's':
        number(static_cast<uint64_t>(Second()), std::min<size_t>(run, 2));
        break;
      case 'f': {
        size_t digits = std::min<size_t>(run, 7);
        uint64_t fraction = static_cast<uint64_t>(_ticks % TimeSpan::TicksPerSecond);
        // Cuts digits off the right without rounding: for 9876543 ticks and "ff", five divisions
        // leave 98.
        for (size_t k = digits; k < 7; ++k) fraction /= 10;
        number(fraction, digits);
        break;
      }
      case 't':
        out += hour < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
        break;
      case '\'':
      case '"': {
        // Only the same kind of quote closes the text, so either kind can stand inside the other.
        // With no closing quote, the rest of the pattern is copied.
        size_t end = pattern.find(c, i + 1);
        if (end == std::string_view::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        // Sets the index past the closing quote and skips the common step below, since the run
        // counted above has no meaning for quoted text.
        i = end + 1;
        continue;
      }
      case '\\':
        // A backslash at the very end of the pattern writes nothing.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        continue;
      default:
        // Takes separators and letters that are no field, such as the T and Z in ToString's
        // pattern.
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

namespace {

using time_text::Cursor;

// The month named by an English word or its first three letters; 0 when none.
int MonthByName(const std::string& word) {
  // Only the names are lowered, so the word must come in lower case. "sep" and "september" match,
  // "sept" does not.
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    std::string name;
    for (char c : kMonthNames[m]) name += time_text::Lower(c);
    if (word == name || (word.size() == 3 && name.starts_with(word))) return static_cast<int>(m) + 1;
  }
  return 0;
}

bool IsDayName(const std::string& word) {
  for (std::string_view day : kDayNames) {
    std::string name;
    for (char c : day) name += time_text::Lower(c);
    if (word == name || (word.size() == 3 && name.starts_with(word))) return true;
  }
  return false;
}

// "H:mm[:ss[.f]]" with an optional AM/PM marker after it; the time of day as ticks.
std::optional<int64_t> ReadTime(Cursor& cursor) {
  std::optional<uint64_t> hour = cursor.Number(2);
  if (!hour || !cursor.Take(':')) return std::nullopt;
  std::optional<uint64_t> minute = cursor.Number(2);
  if (!minute) return std::nullopt;
  uint64_t second = 0;
  uint64_t fraction = 0;
  if (cursor.Take(':')) {
    std::optional<uint64_t> s = cursor.Number(2);
    if (!s) return std::nullopt;
    second = *s;
    if (cursor.Take('.')) {
      std::optional<uint64_t> f = cursor.Fraction7();
      if (!f) return std::nullopt;
      fraction = *f;
    }
  }
  // The word after the time may be a zone such as GMT, so the position is kept and restored for
  // ReadZone when no marker is found.
  size_t before = cursor.Position();
  cursor.SkipSpace();
  std::string marker = cursor.Word();
  if (marker == "am" || marker == "pm") {
    // With a marker the hour must be 1 to 12. The remainder by 12 then makes 12 am hour 0 and 12
    // pm 0 + 12 = 12.
    if (*hour < 1 || *hour > 12) return std::nullopt;
    *hour = *hour % 12 + (marker == "pm" ? 12 : 0);
  } else {
    cursor.Reset(before);
  }
  // A second of 60 is refused, so a leap second does not parse.
  if (*hour > 23 || *minute > 59 || second > 59) return std::nullopt;
  return static_cast<int64_t>(*hour * TimeSpan::TicksPerHour + *minute * TimeSpan::TicksPerMinute +
                              second * TimeSpan::TicksPerSecond + fraction);
}

// A zone after the time: "Z", "GMT", "UTC" or an offset "+hh:mm", "+hhmm", "+hh". Gives the
// offset in ticks, to be subtracted to reach universal time; nullopt when the text is malformed.
std::optional<int64_t> ReadZone(Cursor& cursor) {
  cursor.SkipSpace();
  if (cursor.Take('Z') || cursor.Take('z')) return 0;
  size_t start = cursor.Position();
  std::string word = cursor.Word();
  if (word == "gmt" || word == "utc") {
    // A sign after the name means that an offset follows, as in "GMT+2", so reading goes on.
    if (cursor.Peek() != '+' && cursor.Peek() != '-') return 0;
  } else if (!word.empty()) {
    return std::nullopt;
  } else {
    cursor.Reset(start);
  }
  // Text that ends here names no zone and counts as universal time.
  if (cursor.Peek() != '+' && cursor.Peek() != '-')
    return cursor.AtEnd() ? std::optional<int64_t>(0) : std::nullopt;
  bool negative = cursor.Peek() == '-';
  cursor.Take(cursor.Peek());
  size_t digitsStart = cursor.Position();
  std::optional<uint64_t> first = cursor.Number(4);
  if (!first) return std::nullopt;
  // The digits read tell the forms apart: "+0530" gives 530 in four digits and splits into 5 and
  // 30, while "+05" gives 5 hours and may go on with a colon and minutes.
  size_t digits = cursor.Position() - digitsStart;
  uint64_t hours = *first;
  uint64_t minutes = 0;
  if (digits == 4 || digits == 3) {
    hours = *first / 100;
    minutes = *first % 100;
  } else if (cursor.Take(':')) {
    std::optional<uint64_t> m = cursor.Number(2);
    if (!m) return std::nullopt;
    minutes = *m;
  }
  if (hours > 14 || minutes > 59) return std::nullopt;
  int64_t offset = static_cast<int64_t>(hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute);
  return negative ? -offset : offset;
}

// Everything after the date: an optional time (after "T" or blanks) and an optional zone.
std::optional<int64_t> ReadTimeAndZone(Cursor& cursor, int year, int month, int day, bool allowT) {
  int64_t timeTicks = 0;
  int64_t offset = 0;
  size_t before = cursor.Position();
  // A "T" commits the text to a time, so it is refused when no digit follows. After blanks, a zone
  // alone or the end of the text will also do.
  bool separated = allowT && (cursor.Take('T') || cursor.Take('t'));
  if (!separated) cursor.SkipSpace();
  if (time_text::IsDigit(cursor.Peek())) {
    std::optional<int64_t> time = ReadTime(cursor);
    if (!time) return std::nullopt;
    timeTicks = *time;
    std::optional<int64_t> zone = ReadZone(cursor);
    if (!zone) return std::nullopt;
    offset = *zone;
  } else if (separated) {
    return std::nullopt;
  } else {
    cursor.Reset(before);
    cursor.SkipSpace();
    if (!cursor.AtEnd()) {
      std::optional<int64_t> zone = ReadZone(cursor);
      if (!zone) return std::nullopt;
      offset = *zone;
    }
  }
  cursor.SkipSpace();
  // Leftover text fails the reader, so a date followed by other words is not taken for the date
  // alone.
  if (!cursor.AtEnd()) return std::nullopt;
  // The readers pass on the numbers they found unchecked; a date such as 30 February is refused
  // here.
  std::optional<int64_t> ticks = TicksOf(year, month, day, timeTicks);
  if (!ticks) return std::nullopt;
  // 10:00 at +02:00 becomes 08:00. The offset can push a date at either end out of the calendar,
  // and the check below answers nullopt where the DateTime constructor would throw.
  int64_t universal = *ticks - offset;
  if (universal < 0 || universal > DateTime::MaxTicks) return std::nullopt;
  return universal;
}

std::optional<int64_t> ReadIso(Cursor& cursor) {
  std::optional<uint64_t> year = cursor.Number(4);
  if (!year || !cursor.Take('-')) return std::nullopt;
  std::optional<uint64_t> month = cursor.Number(2);
  if (!month || !cursor.Take('-')) return std::nullopt;
  std::optional<uint64_t> day = cursor.Number(2);
  if (!day) return std::nullopt;
  return ReadTimeAndZone(cursor, static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                         true);
}

// "5/3/2024" is 3 May. The year is used as written, so "5/3/24" falls in the year 24.
std::optional<int64_t> ReadMonthFirst(Cursor& cursor) {
  std::optional<uint64_t> month = cursor.Number(2);
  if (!month || !cursor.Take('/')) return std::nullopt;
  std::optional<uint64_t> day = cursor.Number(2);
  if (!day || !cursor.Take('/')) return std::nullopt;
  std::optional<uint64_t> year = cursor.Number(4);
  if (!year) return std::nullopt;
  return ReadTimeAndZone(cursor, static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                         false);
}

// "[ddd,] d MMM yyyy ..." or "[ddd,] MMM d[,] yyyy ...".
std::optional<int64_t> ReadNamed(Cursor& cursor) {
  size_t start = cursor.Position();
  std::string word = cursor.Word();
  // The day name is skipped and not compared with the date. Moving start past it lets the reset
  // below return to the date itself.
  if (IsDayName(word)) {
    cursor.Take(',');
    cursor.SkipSpace();
    start = cursor.Position();
    word = cursor.Word();
  }
  int month = 0;
  std::optional<uint64_t> day;
  // No word here means that the day number comes first, as in "3 May 2024" or "3-May-2024".
  if (word.empty()) {
    cursor.Reset(start);
    day = cursor.Number(2);
    if (!day) return std::nullopt;
    cursor.Take('-');
    cursor.SkipSpace();
    month = MonthByName(cursor.Word());
    cursor.Take('-');
  } else {
    month = MonthByName(word);
    cursor.SkipSpace();
    day = cursor.Number(2);
    if (!day) return std::nullopt;
    cursor.Take(',');
  }
  // MonthByName gives 0 for an unknown or empty word; both branches are checked here.
  if (month == 0) return std::nullopt;
  cursor.SkipSpace();
  std::optional<uint64_t> year = cursor.Number(4);
  if (!year) return std::nullopt;
  return ReadTimeAndZone(cursor, static_cast<int>(*year), month, static_cast<int>(*day), false);
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  using Reader = std::optional<int64_t> (*)(Cursor&);
  for (Reader reader : {&ReadIso, &ReadMonthFirst, &ReadNamed}) {
    // Each reader gets a fresh cursor, because one that fails has already moved its own.
    // "3-May-2024" passes the first dash in ReadIso, fails at the month and is read by ReadNamed
    // in the end.
    Cursor cursor(text);
    cursor.SkipSpace();
    if (std::optional<int64_t> ticks = reader(cursor)) return DateTime(*ticks);
  }
  return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
  if (std::optional<DateTime> moment = TryParse(text)) return *moment;
  throw std::invalid_argument("Not a date-time: '" + std::string(text) + "'");
}

}  // namespace orvik::generic
