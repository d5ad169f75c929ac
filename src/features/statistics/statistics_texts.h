// How the statistics screen writes its figures: the short form of big amounts, the decimals of the
// multipliers and rates, and the VIP bonuses as whole percentages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "generic/numbers/quad.h"

namespace orvik::features::statistics::texts {

// The short form of an amount, never in scientific notation.
std::string Short(const generic::Quad& value);
std::string Short(double value);
// The gold multiplier: the short form above 1000, else at most two decimals ("1000", "2.5").
std::string GoldMultiplier(const generic::Quad& value);
// One decimal at least and two at most ("12.5", "2.25", "0.0").
std::string OneOrTwoDecimals(double value);
// A figure's line cut where its figure begins, at the last space before the text's first placeholder:
// "Damage from souls: +{0}%" written "Damage from souls: +12%" gives "Damage from souls:" and "+12%". A
// text with no space before its placeholder stays whole as the caption, with no figure.
std::pair<std::string, std::string> SplitAtFigure(std::string_view format, std::string written);
// The share of battles won in percent with one decimal ("75.0"), and "0" before any battle.
std::string WinRate(std::int32_t won, std::int32_t fought);
// A VIP level's DPS bonus b as (b - 1) x 100 rounded to a whole percent, 0 for a level without one.
std::int64_t VipDpsBonus(double bonus);
// A VIP level's souls bonus b as b x 100 rounded to a whole percent.
std::int64_t VipSoulsBonus(double bonus);

}  // namespace orvik::features::statistics::texts
