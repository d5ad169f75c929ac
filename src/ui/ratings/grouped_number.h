// Whole numbers with their thousands grouped, as the rating screens write points and scores.
#pragma once

#include <string>

namespace orvik::ui {

// Rounded to a whole number, its thousands grouped by commas: 12,500.
std::string GroupedNumber(double value);

}  // namespace orvik::ui
