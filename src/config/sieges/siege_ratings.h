// Which siege runs in which week for each realm setting, as the boss siege and labyrinth week
// tables give it, and the rewards a siege hands out by place and by score.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "config/ratings/weekly_rating_entries.h"

namespace orvik::config {

class ConfigTable;

// Week number, ascending, to realm setting to siege id.
class SiegeRatings {
 public:
  // Columns whose name begins with `prefix` name a siege for the setting that follows the prefix, or
  // for setting 0 when nothing follows. Rows whose "isenabled" is not 1 are passed over; a later row
  // of a week replaces the earlier one. Nothing changes for a null table; a table without "week"
  // or with a cell that is not an integer throws.
  void FillFromTable(const ConfigTable* table, std::string_view prefix);
  // The siege of the setting, else that of setting 0, else 0.
  std::int32_t GetRating(std::int32_t period, std::int32_t settingId) const;
  void Clear() { _weeks.clear(); }

 private:
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> _weeks;
};

// The rewards of one siege: players' rewards unless `isClanRewards`, and then the clan's or, with
// `isClanMemberRewards`, each member's.
class ISiegeRewardsGetter {
 public:
  virtual ~ISiegeRewardsGetter() = default;
  virtual std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetPlaceRewards(
      std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const = 0;
  virtual std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetScoreRewards(
      std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const = 0;
};

}  // namespace orvik::config
