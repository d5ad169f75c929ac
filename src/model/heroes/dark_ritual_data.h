#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "generic/json/json.h"
#include "model/heroes/heroes_profile.h"

namespace orvik::model {

// The server's reply to a dark ritual: the run restarted with new heroes, gold, souls and levels.
struct DarkRitualData {
  std::shared_ptr<HeroesProfile> Heroes;
  std::int64_t Gold = 0;
  std::int64_t Souls = 0;
  std::int32_t MaxReachedLevel = 0;
  std::int32_t CurrentMaxLevel = 0;
  std::int32_t CurrentLevelProgress = 0;
  std::int32_t CurrentLevel = 0;

  // None when the reply has no hero list, at its top or in its "state", or the list does not read.
  static std::optional<DarkRitualData> Parse(const generic::Json& reply);
};

}  // namespace orvik::model
