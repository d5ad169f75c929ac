/*
 * Builds the strings and whole percentages that the statistics screen shows. Two private helpers
 * do the shared work: Decimals trims fixed-point text, and RoundedPercent turns a fraction into a
 * whole number. The functions keep no state, and their guards turn values that are not finite, or
 * too large, into something printable.
 */
#include "features/statistics/statistics_texts.h"

#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "generic/numbers/big_number.h"

namespace orvik::features::statistics::texts {

namespace {

// Fixed decimals with the trailing zeros beyond `minimum` dropped.
std::string Decimals(double value, int maximum, int minimum) {
  if (!std::isfinite(value)) return "0";
  std::string text = fmt::format("{:.{}f}", value, maximum);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  std::size_t keep = text.size();
  while (keep > point + 1 + static_cast<std::size_t>(minimum) && text[keep - 1] == '0') --keep;
  // No decimals are left, so the point goes too: 3.00 with a minimum of 0 becomes "3".
  if (keep == point + 1) --keep;
  text.resize(keep);
  // A tiny negative such as -0.001 is written "-0.00"; the sign is dropped so that zero never
  // shows a minus.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::int64_t RoundedPercent(double value) {
  const double percent = std::round(value * 100.0);
  if (!(percent == percent)) return 0;
  // Casting a double beyond the 64-bit range is undefined, so the result is clamped just inside
  // it; infinities end here as well.
  if (percent >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (percent <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(percent);
}

}  // namespace

std::string Short(const generic::Quad& value) { return generic::BigNumber::ShortenToString(value, false); }

std::string Short(double value) { return generic::BigNumber::ShortenToString(value, false, false); }

std::string GoldMultiplier(const generic::Quad& value) {
  if (value > generic::Quad(1000)) return Short(value);
  return Decimals(static_cast<double>(value), 2, 0);
}

std::pair<std::string, std::string> SplitAtFigure(std::string_view format, std::string written) {
  // The format's text before its first placeholder, its doubled braces read as the one they write.
  std::string before;
  bool placeholder = false;
  for (std::size_t i = 0; i < format.size() && !placeholder; ++i) {
    const char c = format[i];
    // A doubled brace is text, not a placeholder: "{{x}} {0}" gives the prefix "{x} ".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      before += c;
      ++i;
      continue;
    }
    if (c == '{') {
      placeholder = true;
    } else {
      before += c;
    }
  }
  // The position found in `before` is used to cut `written`, which is valid only if `written`
  // starts with the same prefix. Otherwise the whole line is returned as the caption.
  const std::size_t space = before.rfind(' ');
  if (!placeholder || space == std::string::npos || !written.starts_with(before))
    return {std::move(written), {}};
  std::string figure = written.substr(space + 1);
  std::size_t end = space;
  while (end > 0 && written[end - 1] == ' ') --end;
  written.resize(end);
  return {std::move(written), std::move(figure)};
}

std::string OneOrTwoDecimals(double value) { return Decimals(value, 2, 1); }

std::string WinRate(std::int32_t won, std::int32_t fought) {
  if (fought <= 0) return "0";
  // The casts avoid integer division, which would give 0 for 1 win in 3 instead of 33.3.
  const float rate = static_cast<float>(won) / static_cast<float>(fought) * 100.0F;
  if (!std::isfinite(rate)) return "0";
  return fmt::format("{:.1f}", rate);
}

// Rounded, since a table's 1.15 is kept as a double just under it and would otherwise read 14.
std::int64_t VipDpsBonus(double bonus) { return bonus == 0 ? 0 : RoundedPercent(bonus - 1.0); }

// Nothing is subtracted here, unlike the DPS bonus: 0.25 reads 25.
std::int64_t VipSoulsBonus(double bonus) { return RoundedPercent(bonus); }

}  // namespace orvik::features::statistics::texts
