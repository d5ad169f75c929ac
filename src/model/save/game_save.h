#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/loot_profile_data.h"
#include "model/players/player_records.h"

namespace orvik::model {

// The server's game state: the stored save snapshots with the heroes, items, levels and clan.
struct GameSave {
  std::optional<generic::Json> Data;
  generic::DateTime Timestamp;
  std::shared_ptr<HeroesProfile> Heroes;
  std::vector<std::int32_t> PossibleBaseHeroes;
  std::shared_ptr<LootProfileData> Loot;
  std::int32_t MaxReachedLevel = 1;
  std::int32_t CurrentMaxLevel = 1;
  std::int32_t CurrentLevelProgress = -1;
  std::int32_t CurrentLevel = 1;
  std::optional<std::vector<generic::Json>> InfinityTotems;
  std::optional<ClanBaseData> Clan;
  bool HasPendingLoot = false;

  // None when a required key is missing or does not read.
  static std::optional<GameSave> Parse(const generic::Json& state);
  void Clear();
};

}  // namespace orvik::model
