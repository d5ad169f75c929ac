// The rows of the clan arena tables: a round's difficulty, a league's threshold and rewards, and a
// chest's opening time and packs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"

namespace orvik::config {

// ClanArenaConfig keeps disabled rounds as well, and the round with the highest id also answers
// for unknown ids.
struct ArenaRoundEntry : ClickerConfigEntry {
  double Difficulty = 0;
  double AbilitiesChance = 0;
  static std::shared_ptr<const ArenaRoundEntry> ParseFromTable(const CsvRow& row,
                                                               std::span<const std::string> header,
                                                               std::span<const ColumnRule> validHeader);
};

struct ArenaLeagueEntry : LocalizableConfigEntry {
  std::string NobilityID;
  std::string NobilityIcon;
  double BonusMultiplier = 0;
  // The threshold is inclusive: with 100 here, 100 points reach the league and 99 do not.
  // Thresholds need not rise with the ids, since the searches compare every league.
  int64_t PointsRequired = 0;
  int32_t SpecialChestID = 0;
  int32_t SpecialChestWins = 0;
  static std::shared_ptr<const ArenaLeagueEntry> ParseFromTable(const CsvRow& row,
                                                                std::span<const std::string> header,
                                                                std::span<const ColumnRule> validHeader);
};

struct ArenaChestEntry : LocalizableConfigEntry, IPackFormatsEntry {
  int32_t OpeningTime = 0;
  // Qualified with the namespace because the accessor below hides the type's name inside this
  // class.
  config::PackFormats Packs;
  // Refers into this entry, so the caller must keep the entry alive while using the result.
  const config::PackFormats& PackFormats() const override { return Packs; }
  static std::shared_ptr<const ArenaChestEntry> ParseFromTable(const CsvRow& row,
                                                               std::span<const std::string> header,
                                                               std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
