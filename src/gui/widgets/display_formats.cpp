/*
 * Turns loot counts, fractions, durations and damage elements into the strings that screens show.
 * The functions hold no state of their own, though the timer asks the shared localisation for its
 * unit words when no text source is passed. The Quad form of the percentage narrows to double and
 * then takes the same path as the other.
 */
#include "gui/widgets/display_formats.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "generic/numbers/big_number.h"
#include "localization/localization.h"

namespace orvik::gui {

namespace count_extensions {

std::string LootCountString(const generic::Quad& quad, config::LootType type) {
  using config::LootType;
  if (type == LootType::Gold || type == LootType::Soul || type == LootType::InactiveSoul) {
    return generic::BigNumber::ShortenToString(quad, false);
  }
  // Counts below a billion are written whole, their thousands grouped as every amount's are.
  if (quad < generic::Quad(1000000000)) return generic::BigNumber::Grouped(static_cast<double>(quad));
  // 1,000,000,000 is the first count shortened here. Whole numbers below it fit a double exactly,
  // so the cast above loses no units.
  return generic::BigNumber::ShortenToString(quad, false);
}

}  // namespace count_extensions

namespace percentage_extensions {

// Ties go to the even neighbour: with no digits 0.125 gives 12 and 0.375 gives 38.
std::string FormatPercentage(double value, int fractionDigits, bool addSign) {
  if (fractionDigits < 0 || fractionDigits > 15) throw std::out_of_range("fractionDigits");
  double scale = std::pow(10.0, fractionDigits);
  // The default rounding mode rounds halves to even.
  double rounded = std::nearbyint(value * 100.0 * scale) / scale;
  std::string text = fmt::format("{:.{}f}", rounded, fractionDigits);
  // Zeros are cut only behind a point: 0.5 with two digits goes from 50.00 to 50, while 100 with
  // no digits keeps its zeros.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // With no digits -0.001 rounds to negative zero. This has to come before the percent sign, or
  // the text would no longer match.
  if (text == "-0") text = "0";
  if (addSign) text += "%";
  return text;
}

std::string FormatPercentage(const generic::Quad& value, int fractionDigits, bool addSign) {
  return FormatPercentage(static_cast<double>(value), fractionDigits, addSign);
}

}  // namespace percentage_extensions

namespace timer_extensions {

std::string FormatTimer(double seconds, bool withLocalizedLetters, bool hideEmptyPlaces,
                        const TextSource& texts) {
  // Stays zero for negative and NaN input, as neither compares greater than zero.
  std::int64_t total = 0;
  if (seconds > 0) {
    double whole = std::floor(seconds);
    // Casting a double beyond the 64-bit range is undefined, so huge durations and infinity stop
    // at the largest integer.
    total = whole >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(whole);
  }
  // Hours are the top place and do not wrap into days: 90000 seconds read 25:00:00.
  std::int64_t hours = total / 3600;
  std::int64_t minutes = total / 60 % 60;
  std::int64_t secs = total % 60;
  // Only leading empty places are hidden: 3607 gives 1:00:07, 65 gives 1:05 and 7 gives 7. Without
  // hiding, 7 gives 0:00:07.
  bool showHours = !hideEmptyPlaces || hours != 0;
  bool showMinutes = showHours || minutes != 0;

  auto text = [&](std::string_view key) {
    return texts ? texts(key) : localization::Localization::Shared().Get(key);
  };
  // The unit words are placed after the numbers, so letters inside them are never taken for units.
  std::string hoursUnit = withLocalizedLetters ? text(HoursKey) + " " : ":";
  std::string minutesUnit = withLocalizedLetters ? text(MinutesKey) + " " : ":";
  std::string secondsUnit = withLocalizedLetters ? text(SecondsKey) : "";

  if (showHours)
    return fmt::format("{}{}{:02}{}{:02}{}", hours, hoursUnit, minutes, minutesUnit, secs, secondsUnit);
  if (showMinutes) return fmt::format("{}{}{:02}{}", minutes, minutesUnit, secs, secondsUnit);
  return fmt::format("{}{}", secs, secondsUnit);
}

}  // namespace timer_extensions

namespace element_extensions {

std::string GetIcon(config::Element element, bool isClickDamage) {
  switch (element) {
    case config::Element::Neutral:
      return isClickDamage ? "Icon_clickdamage_neutral" : "Icon_dps_neutral";
    case config::Element::Fire:
      return isClickDamage ? "Icon_clickdamage_fire" : "Icon_dps_fire";
    case config::Element::Ice:
      return isClickDamage ? "Icon_clickdamage_ice" : "Icon_dps_ice";
    // Any other element gets a placeholder text, not an exception.
    default:
      return "<Empty>";
  }
}

}  // namespace element_extensions

}  // namespace orvik::gui
