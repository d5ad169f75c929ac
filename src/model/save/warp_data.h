#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/heroes/heroes_profile.h"
#include "model/session/session_records.h"

namespace orvik::model {

// The state the server computed for a time warp: the heroes, gold, levels and abilities after it.
struct WarpData {
  generic::Json Data;
  std::shared_ptr<HeroesProfile> Heroes;
  generic::DateTime Timestamp;
  model::GoldData GoldData;
  std::int64_t InactiveSouls = 0;
  bool HasPendingLoot = false;
  std::int32_t MaxReachedLevel = 1;
  std::int32_t CurrentMaxLevel = 1;
  std::int32_t CurrentLevelProgress = -1;
  std::int32_t CurrentLevel = 1;
  // The reply's "clicker_abilities" list as sent; the abilities read it themselves. Null when absent.
  generic::Json Abilities;

  // None when the reply has no "data" object or its heroes do not read.
  static std::optional<WarpData> Parse(const generic::Json& reply);
};

}  // namespace orvik::model
