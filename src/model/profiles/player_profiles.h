#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "generic/collections/ordered_map.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "model/pvp/pvp_profile.h"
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

// The PvP encounter state that the save carries, with the PvP item levels.
class PVPProfile final : public IPVPProfile {
 public:
  std::int64_t MobsKilledSinceLastPVP() const override { return _mobsKilledSinceLastPvp; }
  bool HasPending() const override { return _hasPending; }
  std::int32_t ItemLevel(std::int32_t itemId) const override;

  void SetMobsKilledSinceLastPVP(std::int64_t count) { _mobsKilledSinceLastPvp = count; }
  void SetHasPending(bool pending) { _hasPending = pending; }
  void SetItemLevel(std::int32_t itemId, std::int32_t level) { _items[itemId] = level; }
  // Forgets the item levels, which the PvP items refill from the game state; `all` forgets the
  // encounter too.
  void Reset(bool all);

 private:
  std::int64_t _mobsKilledSinceLastPvp = 0;
  bool _hasPending = false;
  std::map<std::int32_t, std::int32_t> _items;
};

}  // namespace orvik::model
