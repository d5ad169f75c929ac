#pragma once

#include <string>

namespace orvik::ui {

// The unit words that follow an ability button's countdown.
struct AbilityTimerWords {
  std::string hours = "h";
  std::string minutes = "m";
  std::string seconds = "s";
};

// An ability button's countdown in its two largest units: "1h 05m", "59m 07s", "42s". Seconds are
// rounded, and a rounding that reaches a whole minute or hour carries into it, so no place ever
// reads 60.
std::string FormatAbilityTimer(double totalSeconds, const AbilityTimerWords& words);

}  // namespace orvik::ui
