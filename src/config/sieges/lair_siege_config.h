// The bosses of the royal hunt: each lair's chain of bosses in sort order, how many a lair level
// opens, which comes next, the race of the lairs that name a boss, and the hunt's rating rewards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/sieges/siege_entries.h"
#include "config/sieges/siege_ratings.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IRoyalHuntConfig;

class ILairSiegeConfig {
 public:
  virtual ~ILairSiegeConfig() = default;
  // Every reward of the hunt's rating, ascending.
  virtual const std::vector<std::int32_t>& RewardIds() const = 0;
  virtual std::shared_ptr<const WeeklyRatingScoreRewardEntry> GetReward(std::int32_t id) const = 0;
  virtual std::shared_ptr<const LairSiegeBossEntry> GetBossEntry(std::int32_t bossId) const = 0;
  // The bosses from the start of the lair's chain up to the first that needs a higher level.
  virtual std::int32_t Level2BossCount(std::int32_t id, std::int32_t level) const = 0;
  // The bosses after `currentBoss` up to the first that needs a higher level; 0 when it is not in
  // the chain.
  virtual std::int32_t Level2BossFrees(std::int32_t id, std::int32_t level,
                                       std::int32_t currentBoss) const = 0;
  // The race of the lairs that name the boss; None when lairs of different races do, or none does.
  virtual LairType Boss2Setting(std::int32_t bossId) const = 0;
  // The boss after `currentBoss` in the lair's chain, or none after the last.
  virtual std::shared_ptr<const LairSiegeBossEntry> GetBossNext(std::int32_t id,
                                                                std::int32_t currentBoss) const = 0;
};

namespace lair_siege_detail {
struct Data {
  std::map<std::int32_t, std::shared_ptr<const WeeklyRatingScoreRewardEntry>> rewards;
  std::vector<std::int32_t> rewardIds;
  // Lair id to sort id to boss; rebuilt by the links.
  std::unordered_map<std::int32_t, std::map<std::int32_t, std::shared_ptr<const LairSiegeBossEntry>>> chains;
  std::unordered_map<std::int32_t, LairType> bossTypes;
  std::unordered_map<std::int32_t, std::shared_ptr<const LairSiegeBossEntry>> bosses;
};
}  // namespace lair_siege_detail

class LairSiegeConfig final : public StagedConfigurable<lair_siege_detail::Data>,
                              public ILairSiegeConfig,
                              public ISiegeRewardsGetter {
 public:
  // Set by the composition: the lairs that name the bosses.
  const IRoyalHuntConfig* RoyalHuntConfig = nullptr;

  // Fails on a missing table or a cell that does not convert. A pass keeps nothing of the one before.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  // Orders each lair's bosses and gives them their race.
  void ResolveCrossDependencies() override;

  const std::vector<std::int32_t>& RewardIds() const override { return Live().rewardIds; }
  std::shared_ptr<const WeeklyRatingScoreRewardEntry> GetReward(std::int32_t id) const override;
  std::shared_ptr<const LairSiegeBossEntry> GetBossEntry(std::int32_t bossId) const override;
  std::int32_t Level2BossCount(std::int32_t id, std::int32_t level) const override;
  std::int32_t Level2BossFrees(std::int32_t id, std::int32_t level, std::int32_t currentBoss) const override;
  LairType Boss2Setting(std::int32_t bossId) const override;
  std::shared_ptr<const LairSiegeBossEntry> GetBossNext(std::int32_t id,
                                                        std::int32_t currentBoss) const override;

  // The hunt has no place rewards; its score rewards go to clan members only.
  std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetPlaceRewards(std::int32_t, bool,
                                                                                   bool) const override {
    return {};
  }
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetScoreRewards(
      std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const override;
};

}  // namespace orvik::config
