// The weekly boss siege: which siege runs in a week for a realm setting, its sieges, bosses, boss
// generation hours and rewards, the battle cards that are elite in it, and the price of summoning a
// clan boss.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "config/sieges/siege_entries.h"
#include "config/sieges/siege_ratings.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class ILootConfig;
class ILairSiegeConfig;

class IBossSiegeConfig {
 public:
  virtual ~IBossSiegeConfig() = default;
  // The siege, or none; the royal hunt's rating is always there under BaseSiegeEntry::LairSiegeId.
  virtual std::shared_ptr<const BossSiegeEntry> GetSiegeEntry(std::int32_t siegeId) const = 0;
  // The siege of the week for the realm setting; 0 when none runs.
  virtual std::int32_t GetSiegeId(std::int32_t period, std::int32_t settingId) const = 0;
  virtual std::shared_ptr<const BossSiegeBossEntry> GetBossEntry(std::int32_t bossId) const = 0;
  virtual std::shared_ptr<const BossSiegeGenerationEntry> GetGenerationEntry(std::int32_t bossType) const = 0;
  // Every battle card that some siege makes elite.
  virtual const std::set<std::int32_t>& Elites() const = 0;
  // In bottles; 0 when not configured, and the siege bank then offers no summon.
  virtual std::int64_t SummonClanBossPrice() const = 0;
  virtual double SummonClanBossDiscount() const = 0;
};

namespace boss_siege_detail {
struct Data {
  std::unordered_map<std::int32_t, std::shared_ptr<BossSiegeEntry>> sieges;
  std::unordered_map<std::int32_t, std::shared_ptr<const BossSiegeBossEntry>> bosses;
  // Writable until their loot is unpacked.
  std::unordered_map<std::int32_t, std::shared_ptr<WeeklyRatingPlaceRewardEntry>> placeRewards;
  std::unordered_map<std::int32_t, std::shared_ptr<WeeklyRatingScoreRewardEntry>> scoreRewards;
  std::unordered_map<std::int32_t, std::shared_ptr<const BossSiegeGenerationEntry>> generation;
  std::set<std::int32_t> elites;
  SiegeRatings weeks;
  std::int64_t summonPrice = 0;
  double summonDiscount = 0;
};
}  // namespace boss_siege_detail

class BossSiegeConfig final : public StagedConfigurable<boss_siege_detail::Data>,
                              public IBossSiegeConfig,
                              public ISiegeRewardsGetter {
 public:
  // Cards in a siege deck, sieges a player may have open at once, and rounds of a siege battle.
  static constexpr std::int32_t PartyLimit = 10;
  static constexpr std::int32_t BossesLimit = 4;
  static constexpr std::int32_t RoundsLimit = 10;
  static constexpr const char* SummonCbPriceKey = "siege_cb_price";
  static constexpr const char* SummonCbDiscountKey = "siege_cb_discount";

  // Set by the composition: the loot that unpacks the rewards, and the royal hunt's rewards that its
  // rating gives clans.
  const ILootConfig* LootConfig = nullptr;
  const ILairSiegeConfig* LairSiegeConfig = nullptr;

  // Fails on a missing table, a cell that does not convert, a week table without "week", or two
  // enabled generation rows of one boss type. Absent constants are 0.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  void ResolveCrossDependencies() override;

  std::shared_ptr<const BossSiegeEntry> GetSiegeEntry(std::int32_t siegeId) const override;
  std::int32_t GetSiegeId(std::int32_t period, std::int32_t settingId) const override {
    return Live().weeks.GetRating(period, settingId);
  }
  std::shared_ptr<const BossSiegeBossEntry> GetBossEntry(std::int32_t bossId) const override;
  std::shared_ptr<const BossSiegeGenerationEntry> GetGenerationEntry(std::int32_t bossType) const override;
  const std::set<std::int32_t>& Elites() const override { return Live().elites; }
  std::int64_t SummonClanBossPrice() const override { return Live().summonPrice; }
  double SummonClanBossDiscount() const override { return Live().summonDiscount; }

  // In the siege's list order; ids without a reward row are left out, repeated ones repeated.
  std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetPlaceRewards(
      std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const override;
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetScoreRewards(
      std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const override;
};

}  // namespace orvik::config
