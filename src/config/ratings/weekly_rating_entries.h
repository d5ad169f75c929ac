// A weekly rating kind with the reward rows it gives players, clans and clan members, and those
// reward rows for a range of places or a score reached.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct WeeklyRatingEntry final : LocalizableConfigEntry {
  RatingStatType StatType = RatingStatType::Undefined;
  std::string CurrencyIcon;
  std::string CurrencyInfo;
  std::string ServerID;
  std::string ButtonIcon;
  std::vector<int32_t> PlaceRewardIDs;
  std::vector<int32_t> ScoreRewardIDs;
  std::vector<int32_t> ClanPlaceRewardIDs;
  std::vector<int32_t> ClanScoreRewardIDs;
  std::vector<int32_t> ClanMemberPlaceRewardIDs;
  std::vector<int32_t> ClanMemberScoreRewardIDs;

  static std::shared_ptr<const WeeklyRatingEntry> ParseFromTable(const CsvRow& row,
                                                                 std::span<const std::string> header,
                                                                 std::span<const ColumnRule> validHeader);
};

struct WeeklyRatingPlaceRewardEntry final : ClickerConfigEntry {
  // First and last place, both included.
  std::pair<int32_t, int32_t> Place;
  PackFormats Packs;

  static std::shared_ptr<WeeklyRatingPlaceRewardEntry> ParseFromTable(
      const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader);
};

struct WeeklyRatingScoreRewardEntry final : ClickerConfigEntry {
  // The points to reach.
  double Score = 0;
  PackFormats Packs;

  static std::shared_ptr<WeeklyRatingScoreRewardEntry> ParseFromTable(
      const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
