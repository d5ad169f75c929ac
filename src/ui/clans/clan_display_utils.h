// The texts of a clan's science bonuses, as the clan profile and the statistics show them.
#pragma once

#include <string>

#include "model/players/player_records.h"

namespace orvik::ui::clan_display {

// An added bonus in percent, cut to two decimals: "+12.34%", "-" for none; a dead clan's shows
// a red zero with the bonus it lost greyed beside it.
std::string GetBonusVal(double bonus, model::ClanPrivacy privacy);
// A multiplier as the percentage it adds: 1.25 gives "+25%", 1 or less "-"; above a million
// percent in scientific notation.
std::string GetBonusMul(double bonus, model::ClanPrivacy privacy);

}  // namespace orvik::ui::clan_display
