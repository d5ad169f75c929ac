/*
 * Turns a bonus into percent text, cutting extra decimals rather than rounding so that it never
 * shows more than the bonus gives.
 */
#include "ui/clans/clan_display_utils.h"

#include <cmath>

#include <fmt/format.h>

#include "generic/numbers/big_number.h"

namespace orvik::ui::clan_display {

namespace {

std::string Place(const std::string& value, model::ClanPrivacy privacy) {
  if (privacy == model::ClanPrivacy::Dead)
    return "<color=#ff0000>0%</color> <color=#aaa>(+" + value + "%)</color>";
  return "+" + value + "%";
}

// The shortest text that reads back as the value: 25 for 25.0, 12.34 for 12.34.
std::string Plain(double value) { return fmt::format("{}", value); }

}  // namespace

std::string GetBonusVal(double bonus, model::ClanPrivacy privacy) {
  // Written as a negated test so that a NaN also ends up as "-".
  if (!(bonus > 0)) return "-";
  const double value = std::trunc(bonus * 100) / 100;
  return Place(Plain(value), privacy);
}

std::string GetBonusMul(double bonus, model::ClanPrivacy privacy) {
  if (!(bonus > 1)) return "-";
  // The first factor turns the part above 1 into percent, the second keeps two decimals through
  // the cut: 1.5 becomes 5000, then 50.
  const double value = std::trunc((bonus - 1) * 100 * 100) / 100;
  const std::string text =
      value > 1000000 ? generic::BigNumber::ShortenToString(value, true, false) : Plain(value);
  return Place(text, privacy);
}

}  // namespace orvik::ui::clan_display
