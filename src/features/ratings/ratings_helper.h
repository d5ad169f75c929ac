// Builds the rewards lists of the weekly ratings, the league and the other rating screens from their
// place and score reward rows.
#pragma once

#include <array>

#include "config/enumerations/enumerations.h"
#include "framework/container/dependent.h"
#include "model/ratings/ratings_helper.h"

namespace orvik::config {
class ILootConfig;
}

namespace orvik::model {
class IHeroesInfoHelper;
class ILootDescriber;
}  // namespace orvik::model

namespace orvik::features::ratings {

class RatingsHelper final : public model::IRatingsHelper, public framework::IDependent {
 public:
  // The loot kinds that get a row of their own, with every place and score that gives them.
  static constexpr std::array PossibleType{config::LootType::HeroShard,
                                           config::LootType::Hero,
                                           config::LootType::Trash,
                                           config::LootType::Chest,
                                           config::LootType::SiegeBossSummon,
                                           config::LootType::RoyalHuntBossSummon,
                                           config::LootType::LabyrinthBossSummon};

  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);

  void AddClanLeaderSeparator(std::vector<model::WeeklyRatingsRewardUIItemData>& rewardsData) override;
  void AddRewards(const model::PlaceRewards& placeRewards, const model::ScoreRewards& scoreRewards,
                  std::vector<model::WeeklyRatingsRewardUIItemData>& rewardsData,
                  std::vector<std::shared_ptr<model::LootUIItemData>>& lootRewards,
                  bool allowCrowns) override;
  void ShowLootPopup(std::int32_t id) override;
};

}  // namespace orvik::features::ratings
