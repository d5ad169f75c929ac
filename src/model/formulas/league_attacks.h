// The league's attacks: at most ten held, one back an hour after the stored refill moment. The
// client's attack screen and the server's attack limit count them alike.
#pragma once

#include <cstdint>

#include "generic/time/date_time.h"

namespace orvik::model::league_attacks {

inline constexpr std::int32_t kMaxAttacks = 10;
// The highest level reached from which the game opens the league to the player.
inline constexpr std::int64_t kLeagueLevel = 80;
inline constexpr double kRefillSeconds = 3600;

struct Attacks {
  // The attacks held now.
  std::int32_t count = 0;
  // Seconds to the next attack back: to the refill moment while it is ahead, else to the next hour
  // after it.
  double seconds = 0;
};

// The stored count brought up to `now`: past the refill moment, one more for each hour begun since,
// within the ten; before it, the stored count as it is.
Attacks At(std::int32_t attacksLeft, generic::DateTime refillAt, generic::DateTime now);

}  // namespace orvik::model::league_attacks
