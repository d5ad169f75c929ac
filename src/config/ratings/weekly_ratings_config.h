// The weekly ratings: each rating kind with its rewards, and which rating runs in which week.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/ratings/weekly_rating_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class ILootConfig;

// Week number to rating id, ascending by week.
class WeeklyRatings {
 public:
  // Reads enabled rows (every row without an "isenabled" column); nothing without "week" or
  // "ratingid". A later row of a week replaces the earlier one.
  void FillFromTable(const ConfigTable* table);
  // 0 for a week without a rating.
  int32_t RatingOf(int32_t week) const;
  const std::map<int32_t, int32_t>& Weeks() const { return _weeks; }

 private:
  std::map<int32_t, int32_t> _weeks;
};

class IWeeklyRatingsConfig {
 public:
  virtual ~IWeeklyRatingsConfig() = default;
  virtual std::shared_ptr<const WeeklyRatingEntry> GetRatingEntry(int32_t configId) const = 0;
  virtual int32_t GetRatingId(int32_t period) const = 0;
  // In the rating's list order; unknown and disabled rows are left out.
  virtual std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetRatingPlaceRewards(
      int32_t configId, bool isClanRating, bool isClanMemberRating) const = 0;
  virtual std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetRatingScoreRewards(
      int32_t configId, bool isClanRating, bool isClanMemberRating) const = 0;
};

namespace weekly_ratings_detail {
struct Data {
  std::unordered_map<int32_t, std::shared_ptr<const WeeklyRatingEntry>> ratings;
  // Writable until their loot is unpacked.
  std::unordered_map<int32_t, std::shared_ptr<WeeklyRatingPlaceRewardEntry>> placeRewards;
  std::unordered_map<int32_t, std::shared_ptr<WeeklyRatingScoreRewardEntry>> scoreRewards;
  WeeklyRatings weeks;
};
}  // namespace weekly_ratings_detail

class WeeklyRatingsConfig final : public StagedConfigurable<weekly_ratings_detail::Data>,
                                  public IWeeklyRatingsConfig {
 public:
  // Set by the composition; the reward loot is unpacked through it once every config has loaded.
  const ILootConfig* LootConfig = nullptr;

  // Fails on a missing table, a repeated id among enabled rows or a cell that does not convert.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  void ResolveCrossDependencies() override;

  std::shared_ptr<const WeeklyRatingEntry> GetRatingEntry(int32_t configId) const override;
  int32_t GetRatingId(int32_t period) const override { return Live().weeks.RatingOf(period); }
  std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetRatingPlaceRewards(
      int32_t configId, bool isClanRating, bool isClanMemberRating) const override;
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetRatingScoreRewards(
      int32_t configId, bool isClanRating, bool isClanMemberRating) const override;
};

}  // namespace orvik::config
