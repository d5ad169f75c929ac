/*
 * Rounds a double and writes its digits with a comma wherever a multiple of three digits remains;
 * a non-finite value gives "0".
 */
#include "ui/ratings/grouped_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvik::ui {

std::string GroupedNumber(double value) {
  if (!std::isfinite(value)) return "0";
  const double rounded = std::round(value);
  const bool negative = rounded < 0;
  // The cap lies below the int64 maximum of about 9.22e18, so the cast cannot overflow.
  const double magnitude = std::min(std::fabs(rounded), 9.2e18);
  const std::string digits = std::to_string(static_cast<std::int64_t>(magnitude));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 12500 three digits remain at i = 2, giving 12,500.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return negative ? "-" + grouped : grouped;
}

}  // namespace orvik::ui
