// The bosses of the weekly rating-boss fight, in steps by the level from which they are offered, each
// step sorted by difficulty, and the fight's constants.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/ratings/rating_boss_entry.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IMobsConfig;

// One step's variants, easiest first.
using RatingBossTier = std::vector<std::shared_ptr<const RatingBossEntry>>;

class IRatingBossConfig {
 public:
  virtual ~IRatingBossConfig() = default;
  // The step on offer after `killed` steps, for a player at `currentLevel` who started at `minLevel`;
  // null when none is open.
  virtual const RatingBossTier* SearchBosses(int32_t killed, int32_t currentLevel,
                                             int32_t minLevel) const = 0;
  virtual double MaxDodge() const = 0;
  virtual float KillAbilityPause() const = 0;
  virtual float KillAbilityDuration() const = 0;
  virtual float AbilityChance() const = 0;
  virtual int32_t TopHeroesToSkip() const = 0;
  virtual std::shared_ptr<const RatingBossEntry> GetBossById(int32_t id) const = 0;
};

namespace rating_boss_detail {
struct Data {
  // Entries stay writable here only until their monsters are linked.
  std::map<int32_t, std::vector<std::shared_ptr<RatingBossEntry>>> bosses;
  std::map<int32_t, RatingBossTier> tiers;
  std::unordered_map<int32_t, std::shared_ptr<RatingBossEntry>> bossesById;
  double maxDodge = 0;
  float killAbilityPause = 0;
  float killAbilityDuration = 0;
  float abilityChance = 0;
  int32_t topHeroesToSkip = 0;
};
}  // namespace rating_boss_detail

class RatingBossConfig final : public StagedConfigurable<rating_boss_detail::Data>, public IRatingBossConfig {
 public:
  // Set by the composition before configuring.
  IMobsConfig* MobsConfig = nullptr;

  // Fails without the boss or the constants table, or on a constant that is missing or no number.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  void ResolveCrossDependencies() override;

  const RatingBossTier* SearchBosses(int32_t killed, int32_t currentLevel, int32_t minLevel) const override;
  double MaxDodge() const override { return Live().maxDodge; }
  float KillAbilityPause() const override { return Live().killAbilityPause; }
  float KillAbilityDuration() const override { return Live().killAbilityDuration; }
  float AbilityChance() const override { return Live().abilityChance; }
  int32_t TopHeroesToSkip() const override { return Live().topHeroesToSkip; }
  std::shared_ptr<const RatingBossEntry> GetBossById(int32_t id) const override;
};

}  // namespace orvik::config
