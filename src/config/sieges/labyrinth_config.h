// The weekly labyrinth: which labyrinth runs in a week for a realm setting, its labyrinths with
// their rewards and elite cards, its bosses, and the save points where progress can be bought.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "config/sieges/siege_entries.h"
#include "config/sieges/siege_ratings.h"
#include "config/tables/configurable.h"

namespace orvik::config {

// What saving the labyrinth at a level costs.
struct LabyrinthSaveData {
  // The first save point above both the reached and the saved level; 0 when none.
  std::int32_t NextSaveLevel = 0;
  // The save point to save at; 0 when none.
  std::int32_t SaveLevel = 0;
  // The price of that save point, and what is left to pay after an earlier save.
  std::int32_t SavePrice = 0;
  std::int32_t PriceToPay = 0;
  friend bool operator==(const LabyrinthSaveData&, const LabyrinthSaveData&) = default;
};

class ILabyrinthConfig {
 public:
  virtual ~ILabyrinthConfig() = default;
  // Every score reward, ascending, also those that no labyrinth names.
  virtual const std::vector<std::int32_t>& RewardIds() const = 0;
  virtual std::shared_ptr<const WeeklyRatingScoreRewardEntry> GetReward(std::int32_t id) const = 0;
  virtual std::shared_ptr<const LabyrinthBossEntry> GetBossEntry(std::int32_t bossId) const = 0;
  // The labyrinth, or none.
  virtual std::shared_ptr<const LabyrinthEntry> GetSiegeEntry(std::int32_t labyrinthId) const = 0;
  // The labyrinth of the week for the realm setting; 0 when none runs.
  virtual std::int32_t GetSiegeId(std::int32_t period, std::int32_t settingId) const = 0;
  // `level` is the level reached, `savedLevel` the one saved before (0 when none).
  virtual LabyrinthSaveData CalculateSaveData(std::int32_t level, std::int32_t savedLevel) const = 0;
  // Every battle card that some labyrinth makes elite.
  virtual const std::set<std::int32_t>& Elites() const = 0;
};

namespace labyrinth_detail {
struct Data {
  std::unordered_map<std::int32_t, std::shared_ptr<const LabyrinthBossEntry>> bosses;
  std::map<std::int32_t, std::shared_ptr<const WeeklyRatingScoreRewardEntry>> scoreRewards;
  std::vector<std::int32_t> rewardIds;
  std::unordered_map<std::int32_t, std::shared_ptr<const LabyrinthEntry>> labyrinths;
  // Level to the price of saving there, in void shards.
  std::map<std::int32_t, std::int32_t> saves;
  std::set<std::int32_t> elites;
  SiegeRatings weeks;
};
}  // namespace labyrinth_detail

class LabyrinthConfig final : public StagedConfigurable<labyrinth_detail::Data>,
                              public ILabyrinthConfig,
                              public ISiegeRewardsGetter {
 public:
  // Cards in a labyrinth deck, and rounds of a labyrinth battle.
  static constexpr std::int32_t PartyLimit = 18;
  static constexpr std::int32_t RoundsLimit = 10;

  // Fails on a missing table or a cell that does not convert; save rows that are not two integers
  // are passed over.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  const std::vector<std::int32_t>& RewardIds() const override { return Live().rewardIds; }
  std::shared_ptr<const WeeklyRatingScoreRewardEntry> GetReward(std::int32_t id) const override;
  std::shared_ptr<const LabyrinthBossEntry> GetBossEntry(std::int32_t bossId) const override;
  std::shared_ptr<const LabyrinthEntry> GetSiegeEntry(std::int32_t labyrinthId) const override;
  std::int32_t GetSiegeId(std::int32_t period, std::int32_t settingId) const override {
    return Live().weeks.GetRating(period, settingId);
  }
  LabyrinthSaveData CalculateSaveData(std::int32_t level, std::int32_t savedLevel) const override;
  const std::set<std::int32_t>& Elites() const override { return Live().elites; }

  // Labyrinths have no place rewards.
  std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetPlaceRewards(std::int32_t, bool,
                                                                                   bool) const override {
    return {};
  }
  // Players' rewards only, each once, ascending by reward id; nothing for clans or for a labyrinth
  // without rewards.
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetScoreRewards(
      std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const override;
};

}  // namespace orvik::config
