// The autochess mode's data: items and heroes, the creatures of each round, ranks by score, seasons
// with their rewards, the period running at a time, and a season's statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/chess/chess_entries.h"
#include "config/ratings/weekly_rating_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IChessConfig {
 public:
  virtual ~IChessConfig() = default;
  virtual std::shared_ptr<const ChessItemEntry> GetItemEntry(std::int32_t id) const = 0;
  // The chess hero of the card-battler hero `id`.
  virtual std::shared_ptr<const ChessHeroEntry> GetHeroEntry(std::int32_t id) const = 0;
  virtual std::vector<std::shared_ptr<const ChessHeroEntry>> GetHeroes() const = 0;
  // The enabled items by their shop place, rows of one place in file order.
  virtual std::vector<std::shared_ptr<const ChessItemEntry>> GetItems() const = 0;
  virtual std::vector<std::shared_ptr<const ChessCreatureEntry>> GetCreatures(std::int32_t round) const = 0;
  // In the season's list order; ids without a reward row are left out.
  virtual std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetPlaceRewards(
      std::int32_t seasonId) const = 0;
  virtual std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetScoreRewards(
      std::int32_t seasonId) const = 0;
  virtual std::shared_ptr<const ChessSeasonEntry> GetSeason(std::int32_t season) const = 0;
  virtual std::shared_ptr<const ChessPeriodEntry> GetPeriodEntry(std::int32_t period) const = 0;
  // The highest rank reached at `score`; none below every rank.
  virtual std::shared_ptr<const ChessRankEntry> GetRank(std::int32_t score) const = 0;
  // Ascending by id.
  virtual const std::vector<std::shared_ptr<const ChessStatEntry>>& StatEntries() const = 0;
  // The period holding `time`, or else the one that ends last; none without periods.
  virtual std::shared_ptr<const ChessPeriodEntry> GetPeriod(const generic::DateTime& time) const = 0;
};

namespace chess_detail {
struct Data {
  generic::OrderedMap<std::int32_t, std::shared_ptr<const ChessItemEntry>> items;
  generic::OrderedMap<std::int32_t, std::shared_ptr<const ChessHeroEntry>> heroes;
  std::vector<std::shared_ptr<const ChessCreatureEntry>> creatures;
  generic::OrderedMap<std::int32_t, std::shared_ptr<const ChessRankEntry>> ranks;
  generic::OrderedMap<std::int32_t, std::shared_ptr<const ChessSeasonEntry>> seasons;
  generic::OrderedMap<std::int32_t, std::shared_ptr<const ChessPeriodEntry>> periods;
  std::vector<std::shared_ptr<const ChessStatEntry>> stats;
  generic::OrderedMap<std::int32_t, std::shared_ptr<const WeeklyRatingScoreRewardEntry>> scoreRewards;
  generic::OrderedMap<std::int32_t, std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> placeRewards;
};
}  // namespace chess_detail

class ChessConfig final : public StagedConfigurable<chess_detail::Data>, public IChessConfig {
 public:
  // Fails on a missing table ("Can't get ChessItemsConfigTable"), a repeated key or a cell that does
  // not convert; a pass that fails keeps the data before it.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const ChessItemEntry> GetItemEntry(std::int32_t id) const override;
  std::shared_ptr<const ChessHeroEntry> GetHeroEntry(std::int32_t id) const override;
  std::vector<std::shared_ptr<const ChessHeroEntry>> GetHeroes() const override;
  std::vector<std::shared_ptr<const ChessItemEntry>> GetItems() const override;
  std::vector<std::shared_ptr<const ChessCreatureEntry>> GetCreatures(std::int32_t round) const override;
  std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> GetPlaceRewards(
      std::int32_t seasonId) const override;
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> GetScoreRewards(
      std::int32_t seasonId) const override;
  std::shared_ptr<const ChessSeasonEntry> GetSeason(std::int32_t season) const override;
  std::shared_ptr<const ChessPeriodEntry> GetPeriodEntry(std::int32_t period) const override;
  std::shared_ptr<const ChessRankEntry> GetRank(std::int32_t score) const override;
  const std::vector<std::shared_ptr<const ChessStatEntry>>& StatEntries() const override {
    return Live().stats;
  }
  std::shared_ptr<const ChessPeriodEntry> GetPeriod(const generic::DateTime& time) const override;
};

}  // namespace orvik::config
