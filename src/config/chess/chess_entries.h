// The rows of the autochess mode: its items, heroes, round creatures, ranks, seasons, periods and the
// statistics a season shows.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/tables/entries.h"
#include "generic/time/date_time.h"

namespace orvik::config {

struct ChessItemEntry final : LocalizableConfigEntry {
  std::int32_t Tier = 0;
  // The item unlocks an alliance.
  bool Alliance = false;
  std::int32_t Value = 0;
  // Its place in the shop; 0 for an empty cell.
  std::int32_t Sort = 0;
  // The least number of players still in the match for a round bonus to offer the item; 0 for an
  // empty cell. The match server deals by it; the game itself never reads it.
  std::int32_t NeededMinAliveClients = 0;

  static std::shared_ptr<const ChessItemEntry> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header,
                                                              std::span<const ColumnRule> validHeader);
};

// A card-battler hero that the mode deals.
struct ChessHeroEntry final : BaseConfigEntry {
  std::int32_t BattlerId = 0;
  std::int32_t Tier = 0;
  // Any non-empty cell makes a base hero.
  bool Base = false;

  static std::shared_ptr<const ChessHeroEntry> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header,
                                                              std::span<const ColumnRule> validHeader);
};

// A creature that fights in a round.
struct ChessCreatureEntry final : BaseConfigEntry {
  std::int32_t Round = 0;
  std::int32_t Id = 0;

  static std::shared_ptr<const ChessCreatureEntry> ParseFromTable(const CsvRow& row,
                                                                  std::span<const std::string> header,
                                                                  std::span<const ColumnRule> validHeader);
};

struct ChessRankEntry final : LocalizableConfigEntry {
  // The score from which the rank is reached.
  std::int32_t Score = 0;

  static std::shared_ptr<const ChessRankEntry> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header,
                                                              std::span<const ColumnRule> validHeader);
};

struct ChessSeasonEntry final : LocalizableConfigEntry {
  std::vector<std::int32_t> PlaceRewards;
  std::vector<std::int32_t> ScoreRewards;

  static std::shared_ptr<const ChessSeasonEntry> ParseFromTable(const CsvRow& row,
                                                                std::span<const std::string> header,
                                                                std::span<const ColumnRule> validHeader);
  // Blanks removed, cut at ","; pieces that are not integers are dropped.
  static std::vector<std::int32_t> ParseRewards(std::string_view text);
};

// A stretch of time of a season, both ends included.
struct ChessPeriodEntry final : ClickerConfigEntry {
  std::int32_t Period = 0;
  std::int32_t SeasonId = 0;
  generic::DateTime Start;
  generic::DateTime End;

  static std::shared_ptr<const ChessPeriodEntry> ParseFromTable(const CsvRow& row,
                                                                std::span<const std::string> header,
                                                                std::span<const ColumnRule> validHeader);
};

// A statistic a season shows: its key, and the sub-key after a ":" (0 without one).
struct ChessStatEntry final : BaseConfigEntry {
  std::int32_t Id = 0;
  std::string NameId;
  std::string IconId;
  std::string StatKey;
  std::int32_t StatSubKey = 0;

  // Read by the header's names alone.
  static std::shared_ptr<const ChessStatEntry> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header);
};

}  // namespace orvik::config
