#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"

namespace orvik::gui {

// Where the timer finds the texts of its unit keys; the game's localisation by default.
using TextSource = std::function<std::string(std::string_view key)>;

// Loot amounts as the screens show them: currencies always short, other counts written out below
// a billion.
namespace count_extensions {
std::string LootCountString(const generic::Quad& quad, config::LootType type);
}  // namespace count_extensions

// Fractions as percentages, rounded with ties to even and written without the locale.
namespace percentage_extensions {
// Throws std::out_of_range for fraction digits outside 0 to 15.
std::string FormatPercentage(double value, int fractionDigits, bool addSign);
std::string FormatPercentage(const generic::Quad& value, int fractionDigits, bool addSign);
}  // namespace percentage_extensions

// Durations as clock timers ("1:05:07") or with the localised unit words.
namespace timer_extensions {
inline constexpr std::string_view DaysKey = "DAYS";
inline constexpr std::string_view HoursKey = "HOURS";
inline constexpr std::string_view MinutesKey = "MINUTES";
inline constexpr std::string_view SecondsKey = "SECONDS";

std::string FormatTimer(double seconds, bool withLocalizedLetters, bool hideEmptyPlaces,
                        const TextSource& texts = {});
inline std::string FormatTimer(int seconds, bool withLocalizedLetters, bool hideEmptyPlaces,
                               const TextSource& texts = {}) {
  return FormatTimer(static_cast<double>(seconds), withLocalizedLetters, hideEmptyPlaces, texts);
}
inline std::string FormatTimer(float seconds, bool withLocalizedLetters, bool hideEmptyPlaces,
                               const TextSource& texts = {}) {
  return FormatTimer(static_cast<double>(seconds), withLocalizedLetters, hideEmptyPlaces, texts);
}
}  // namespace timer_extensions

// The icon sprite of a damage element, for tap damage or damage per second.
namespace element_extensions {
std::string GetIcon(config::Element element, bool isClickDamage);
}  // namespace element_extensions

}  // namespace orvik::gui
