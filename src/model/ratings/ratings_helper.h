// The rewards of a rating as a rewards list shows them: a row for each rewarded hero, shard, chest or
// summon with every place and score that gives it, a row for each place band and score with the
// currencies it gives, and the medals with the places that earn them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvik::config {
struct WeeklyRatingPlaceRewardEntry;
struct WeeklyRatingScoreRewardEntry;
}  // namespace orvik::config

namespace orvik::model {

struct LootUIItemData;

// A place band of a reward row, with the amount it gives (least and most).
struct WeeklyRatingPlaceData {
  std::pair<std::int32_t, std::int32_t> Place{0, 0};
  std::pair<std::int64_t, std::int64_t> Count{0, 0};
};

// A score of a reward row, with the amount it gives.
struct WeeklyRatingScoreData {
  double Score = 0;
  std::pair<std::int64_t, std::int64_t> Count{0, 0};
};

// One currency of a currency row.
struct WeeklyRatingCurrencyData {
  std::string CurrencyName;
  std::string CurrencyIcon;
  std::string CurrencyRewardValue;
};

// One row of a rewards list: exactly one of a separator, a title, an item row (`Loot`) or a currency
// row (`CurrencyRewards`).
struct WeeklyRatingsRewardUIItemData {
  std::shared_ptr<LootUIItemData> Loot;
  std::vector<WeeklyRatingPlaceData> Places;
  std::vector<WeeklyRatingScoreData> Scores;
  std::string CurrencyTitleText;
  std::vector<WeeklyRatingCurrencyData> CurrencyRewards;
  bool IsSeparator = false;
  std::string ExplicitTitle;
  bool AllowCrowns = false;
};

using PlaceRewards = std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>>;
using ScoreRewards = std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>>;

class IRatingsHelper {
 public:
  virtual ~IRatingsHelper() = default;
  // A separator (when the list holds rows) and the clan leader's title.
  virtual void AddClanLeaderSeparator(std::vector<WeeklyRatingsRewardUIItemData>& rewardsData) = 0;
  // Appends the rows of the rewards to `rewardsData` and their medals to `lootRewards`; both may
  // already hold rows.
  virtual void AddRewards(const PlaceRewards& placeRewards, const ScoreRewards& scoreRewards,
                          std::vector<WeeklyRatingsRewardUIItemData>& rewardsData,
                          std::vector<std::shared_ptr<LootUIItemData>>& lootRewards, bool allowCrowns) = 0;
  // The info popup of a loot; nothing for an id below 1.
  virtual void ShowLootPopup(std::int32_t id) = 0;
};

}  // namespace orvik::model
