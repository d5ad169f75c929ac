#include "ui/models/ui_helper.h"

#include <cmath>
#include <cstdint>

#include <fmt/core.h>

namespace orvik::ui {

std::string UIHelper::FormatTimer(double seconds, int positions, const Lookup& lookup) {
  if (positions < 1) return {};
  // Whole seconds, cut as a time span cuts them.
  auto total = static_cast<std::int64_t>(std::trunc(std::isfinite(seconds) ? seconds : 0));
  std::int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
  const std::string space = "\u00A0";
  std::string out;
  auto add = [&](std::string number, std::string_view unit) {
    if (!out.empty()) out += space;
    out += number + (lookup ? lookup(unit) : std::string(unit));
  };
  int count = 0;
  if (days >= 1) {
    add(std::to_string(days), "DAYS");
    if (positions == 1) return out;
    ++count;
  }
  if (days > 0 || hours > 0) {
    add(fmt::format("{:02}", hours), "HOURS");
    if (++count >= positions) return out;
  }
  add(fmt::format("{:02}", minutes), "MINUTES");
  if (count + 1 >= positions) return out;
  add(fmt::format("{:02}", secs), "SECONDS");
  return out;
}

}  // namespace orvik::ui
