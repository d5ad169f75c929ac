#include "ui/hud/ability_timer_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvik::ui {

std::string FormatAbilityTimer(double totalSeconds, const AbilityTimerWords& words) {
  if (!std::isfinite(totalSeconds) || totalSeconds < 0) totalSeconds = 0;
  // Whole seconds first, so that 3599.6 s is one hour and not 59 minutes and 60 seconds.
  auto whole = static_cast<std::int64_t>(std::llround(std::min(totalSeconds, 9.0e15)));
  std::int64_t hours = whole / 3600;
  std::int64_t minutes = (whole % 3600) / 60;
  std::int64_t seconds = whole % 60;
  if (hours >= 1) return fmt::format("{}{} {:02}{}", hours, words.hours, minutes, words.minutes);
  if (minutes >= 1) return fmt::format("{}{} {:02}{}", minutes, words.minutes, seconds, words.seconds);
  return fmt::format("{}{}", seconds, words.seconds);
}

}  // namespace orvik::ui
