#pragma once

#include <cstdint>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/time/server_time.h"

namespace orvik::model {

// A clan member's own science state: points, the upgrade cooldown and its skips.
struct UserScience {
  std::int64_t Points = 0;
  bool Locked = false;
  std::int32_t Skipped = 0;
  generic::DateTime SkippedAt;
  generic::DateTime TimerTill;

  // All defaults for a value that is not an object, or an empty one.
  static UserScience ParseScience(const generic::Json* dict);
  // Forgets the skips of an earlier server day and lifts a lock whose time has come; true when it
  // changed anything.
  bool Normalize(const ServerTime& serverTime);
};

// The same state for the clan arena, where the points are influence, with the member's battles.
struct UserInfluence : UserScience {
  std::int32_t BattlesFought = 0;
  std::int32_t BattlesWon = 0;

  static UserInfluence ParseInfluence(const generic::Json* dict);
};

}  // namespace orvik::model
