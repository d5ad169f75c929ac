#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "generic/collections/ordered_map.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "model/save/player_profile_snapshot.h"
#include "model/save/settings_snapshots.h"

namespace orvik::model {

// The player's general values that the save carries: dates, counters, seed and tutorial stage.
struct PlayerProfile {
  std::shared_ptr<generic::OrderedMap<std::string, std::int32_t>> RateGameCounter =
      std::make_shared<generic::OrderedMap<std::string, std::int32_t>>();
  std::int64_t ProfileValidation = 0;
  generic::DateTime CreatedAt;
  generic::DateTime LastSeenNewbieQuest;
  std::optional<std::string> OriginalLocation;
  std::int32_t RandomSeed = 0;
  std::int32_t TutorialStage = 0;
  std::int64_t TotalSecondsPlayed = 0;
  float SecsPlayedAtRestore = 0;
  std::int32_t InappPurchasesCount = 0;

  // Empty again; the rate counter stays the same object.
  void Reset();
};

// The player's running statistics.
struct StatisticsProfile {
  std::int64_t TotalSessionHeroesLevelUps = 0;
  generic::Quad GoldEarnedPerMinute;
  generic::Quad TotalGoldEarned;
  generic::Quad TotalSessionGoldEarned;
  std::int64_t TotalClicks = 0;
  std::int32_t MaxClicksPerSecond = 0;
  std::int64_t TotalCrits = 0;
  generic::Quad TotalHeartsEarned;
  double MobsKilled = 0;
  double BossesKilled = 0;
  double ChestOpened = 0;
  generic::Quad TotalGoldSacrificedOnAscend;
  generic::Quad TotalDPSSacrificedOnAscend;
  std::shared_ptr<AbilityCounts> AbilitiesActivationCount =
      std::make_shared<AbilityCounts>(FreshAbilityCounts());

  void Reset();
};

// The PvP encounter state that the save carries, with the PvP item counts.
struct PVPProfile {
  std::int64_t MobsKilledSinceLastPVP = 0;
  bool HasPending = false;
  std::map<std::int32_t, std::int32_t> Items;

  void Reset(bool all);
};

}  // namespace orvik::model
