#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"

namespace orvik::model {

// A hero of another player, as that player's profile lists it.
struct PlayerHero {
  static constexpr const char* InfGemKey = "has_infinity_gem";

  std::int64_t ID = 0;
  generic::Quad DPS;
  std::int32_t Level = 0;
  std::int32_t Rarity = 0;
  std::int32_t Stars = 0;
  std::int32_t GildRank = 0;
  std::int32_t Valor = 0;
  // The reading time when the hero holds an infinity gem; the server sends only the flag.
  std::optional<generic::DateTime> InfinityGemSince;

  // "dps_value" as an amount wins over the plain number "dps".
  static PlayerHero Parse(const generic::Json& dict, const generic::DateTime& now);
  // Nulls are skipped; any other element that is not an object throws generic::JsonError.
  static std::vector<PlayerHero> ParseList(const generic::Json& list, const generic::DateTime& now);
};

}  // namespace orvik::model
