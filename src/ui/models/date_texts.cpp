// Dates and times written in the player's language, through ICU.
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>

#include "localization/locale_provider.h"
#include "ui/models/date_utils.h"

namespace orvik::ui::date_utils {

namespace {

// ICU counts milliseconds from 1970; our ticks are tenths of a microsecond from the year 1.
UDate ToUDate(generic::DateTime time) {
  // The epoch is taken off while both values are still whole ticks, which keeps more precision
  // than converting the large tick count first. Ten thousand ticks make a millisecond, so 25,000
  // ticks past the epoch become 2.5.
  return static_cast<UDate>(time.Ticks() - generic::DateTime::UnixEpochTicks) / 10'000.0;
}

icu::Locale LocaleOf(std::string_view culture) {
  std::string name(culture);
  for (char& c : name)
    if (c == '-') c = '_';
  return icu::Locale::createCanonical(name.c_str());
}

// An empty culture gives a locale with no language, which counts as unknown just as a bogus one
// does.
bool Known(const icu::Locale& locale) { return !locale.isBogus() && locale.getLanguage()[0] != '\0'; }

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string FormatLocalDate(generic::DateTime time, std::string_view culture) {
  const icu::Locale locale = LocaleOf(culture);
  if (Known(locale)) {
    // ICU calls return early when handed a failed status, so it has to start as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("dd MMMM yyyy"), locale, status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString text;
      format.format(ToUDate(time), text);
      return Utf8(text);
    }
  }
  // The invariant form: month, day and year in numbers.
  const std::string iso = time.ToString();
  // Cut by position from text that begins year-month-day: "2026-03-05" becomes "03/05/2026".
  return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4);
}

std::string FormatLocalTime(generic::DateTime time, bool timeOnly, std::string_view culture) {
  icu::Locale locale = LocaleOf(culture);
  // An unknown culture still gets an ICU time, in the root locale, whereas a date falls back to
  // plain numbers.
  if (!Known(locale)) locale = icu::Locale::getRoot();
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
  std::string text;
  if (format) {
    icu::UnicodeString out;
    format->format(ToUDate(time), out);
    text = Utf8(out);
  } else {
    text = time.ToString().substr(11, 5);
  }
  // The date gets the original culture, not the replaced locale, so it makes its own choice of
  // fallback.
  return timeOnly ? text : text + ", " + FormatLocalDate(time, culture);
}

std::string FormatLocalDate(generic::DateTime time) {
  return FormatLocalDate(time, localization::LocaleProvider::Shared().GetLanguageCulture());
}

std::string FormatLocalTime(generic::DateTime time, bool timeOnly) {
  return FormatLocalTime(time, timeOnly, localization::LocaleProvider::Shared().GetLanguageCulture());
}

}  // namespace orvik::ui::date_utils
