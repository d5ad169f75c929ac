/*
 * Turns table rows into the entries for boss sieges, labyrinths, their bosses and the lair bosses.
 * Each parser creates an entry and passes a lambda to a cell walker, which calls it with a column
 * name and its cell; columns that no branch or shared reader takes are ignored. Siege, generation
 * and labyrinth rows go through ForEachCell, while boss rows go through ForEachNamedCell with the
 * table's column rules. Fields whose column is missing keep their defaults, and a cell that fails
 * to convert ends the parse with an exception.
 */
#include "config/sieges/siege_entries.h"

#include <algorithm>
#include <stdexcept>

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

// The siege files are read by exact column name, every header cell against its own cell.
template <class F>
void ForEachCell(const CsvRow& row, std::span<const std::string> header, const F& read) {
  // Without this check a short row would be read past its end. Cells beyond the header are
  // ignored.
  if (row.size() < header.size()) {
    throw std::out_of_range("The row has " + std::to_string(row.size()) + " cells for a header of " +
                            std::to_string(header.size()));
  }
  for (size_t i = 0; i < header.size(); ++i) read(std::string_view(header[i]), std::string_view(row[i]));
}

void AddElites(std::map<std::int32_t, BossSiegeEliteLevel>& elites, std::string_view cell,
               BossSiegeEliteLevel level) {
  // Assignment overwrites, so header order decides: card 7 under both the low and the high column
  // ends as High when the high column stands further right, and as Low when it stands further
  // left.
  for (std::int32_t id : ParseSiegeIdList(cell)) elites[id] = level;
}

// The columns that every boss row of a siege, a labyrinth or a lair shares: answers false for any other.
template <class Boss>
bool ReadBossCell(Boss& entry, std::string_view column, std::string_view cell) {
  // The callers try their own columns first and hand the rest here. The battle card comes from
  // "heroid" and is separate from the entry's own ID.
  if (column == "bossname") {
    entry.BossName = cell;
  } else if (column == "players") {
    entry.Players = parse::ToInt(cell);
  } else if (column == "heroid") {
    entry.BossId = parse::ToInt(cell);
  } else if (column == "points") {
    // Points are held in 64 bits, hence the wider parse than for the other numbers.
    entry.Points = parse::ToLong(cell);
  } else {
    return ReadClickerCell(entry, column, cell);
  }
  return true;
}

}  // namespace

std::vector<std::int32_t> ParseSiegeIdList(std::string_view cell) {
  const std::string compact = cell_text::RemoveSpaces(cell);
  // Tested after the spaces are removed, so a cell of spaces alone is an empty list too and does
  // not reach the integer parse.
  if (compact.empty()) return {};
  return parse::ToEnumerable<std::int32_t>(
      ',', [](std::string_view piece) { return parse::ToInt(piece); }, compact);
}

std::shared_ptr<BossSiegeEntry> BossSiegeEntry::ParseFromTable(const CsvRow& row,
                                                               std::span<const std::string> header) {
  auto entry = std::make_shared<BossSiegeEntry>();
  ForEachCell(row, header, [&](std::string_view column, std::string_view cell) {
    // The shared text columns are tried first; a cell taken there skips the chain below.
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "currencyicon") {
      entry->SetCurrencyIcon(std::string(cell));
    } else if (column == "currencyinfo") {
      entry->SetCurrencyInfo(std::string(cell));
    } else if (column == "placerewards") {
      // Assigning makes the optional present even when the cell is empty, so an absent list means
      // that the column is missing, not that it is blank.
      entry->PlaceRewardIds = ParseSiegeIdList(cell);
    } else if (column == "scorerewards") {
      entry->ScoreRewardIds = ParseSiegeIdList(cell);
    } else if (column == "clanplacerewards") {
      entry->ClanPlaceRewardIds = ParseSiegeIdList(cell);
    } else if (column == "clanscorerewards") {
      entry->ClanScoreRewardIds = ParseSiegeIdList(cell);
    } else if (column == "clanmemberplacerewards") {
      entry->ClanMemberPlaceRewardIds = ParseSiegeIdList(cell);
    } else if (column == "clanmemberscorerewards") {
      entry->ClanMemberScoreRewardIds = ParseSiegeIdList(cell);
    } else if (column == "bigbossesid") {
      entry->BigBossIds = ParseSiegeIdList(cell);
    } else if (column == "clanbossesid") {
      entry->ClanBossIds = ParseSiegeIdList(cell);
    } else if (column == "eliteslow") {
      AddElites(entry->EliteHeroes, cell, BossSiegeEliteLevel::Low);
    } else if (column == "elitesavg") {
      AddElites(entry->EliteHeroes, cell, BossSiegeEliteLevel::Average);
    } else if (column == "eliteshigh") {
      AddElites(entry->EliteHeroes, cell, BossSiegeEliteLevel::High);
    } else if (column == "clanbossguns") {
      // Guns go into a set of their own and get no level in EliteHeroes, so a later elite column
      // cannot overwrite them.
      for (std::int32_t id : ParseSiegeIdList(cell)) entry->EliteGuns.insert(id);
    }
    // "bossesid" and "elites" are older columns that nothing reads any more.
  });
  return entry;
}

std::shared_ptr<BossSiegeEntry> BossSiegeEntry::MakeLairSiegeEntry() {
  auto entry = std::make_shared<BossSiegeEntry>();
  // This is the largest 32-bit integer, so the entry can share a map with the table's sieges as
  // long as no row uses that id.
  entry->ID = LairSiegeId;
  entry->NameID = "ROYAL_HUNT_RATING_HEADER";
  entry->DescriptionID = "ROYAL_HUNT_RATING_RULES_DESCR";
  entry->SetCurrencyIcon("currency_tomato");
  entry->SetCurrencyInfo("ROYAL_HUNT_RATING_RULES_GAME_POINTS");
  for (auto* list : {&entry->BossIds, &entry->PlaceRewardIds, &entry->ScoreRewardIds,
                     &entry->ClanPlaceRewardIds, &entry->ClanScoreRewardIds, &entry->ClanMemberPlaceRewardIds,
                     &entry->ClanMemberScoreRewardIds, &entry->BigBossIds, &entry->ClanBossIds}) {
    // Creates each list empty, so code that dereferences one finds a value. SetupClanScoreRewards
    // can replace the clan score list later.
    list->emplace();
  }
  entry->IsEnabled = true;
  entry->IsHidden = true;
  return entry;
}

std::shared_ptr<const BossSiegeBossEntry> BossSiegeBossEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<BossSiegeBossEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "bosstype") {
      entry->BossType = parse::ToInt(cell);
    } else {
      // The answer is dropped on purpose: a column that nobody knows is not an error.
      ReadBossCell(*entry, column, cell);
    }
  });
  return entry;
}

std::shared_ptr<const BossSiegeGenerationEntry> BossSiegeGenerationEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header) {
  auto entry = std::make_shared<BossSiegeGenerationEntry>();
  // Starts and duration are only collected during the walk, because their columns may come in
  // either order; the hours are worked out once both are known.
  std::vector<std::int32_t> starts;
  std::int32_t duration = 0;
  ForEachCell(row, header, [&](std::string_view column, std::string_view cell) {
    if (column == "bosstype") {
      entry->BossType = parse::ToInt(cell);
    } else if (column == "generationtime") {
      starts = ParseSiegeIdList(cell);
    } else if (column == "generationduration") {
      duration = parse::ToInt(cell);
    } else if (column == "isenabled") {
      entry->IsEnabled = parse::ToBoolFromInt(cell);
    }
  });
  // The starts go in first, so each one is kept even when the duration adds nothing.
  entry->Hours = starts;
  // Loops over the separate list because push_back on Hours could invalidate iterators into it.
  for (std::int32_t start : starts) {
    // Start 8 with duration 5 adds 9, 10 and 11; start 22 with the same duration adds only 23. A
    // duration of 2 or less adds no hour.
    for (std::int32_t i = 1; i <= duration - 2 && start + i <= 23; ++i) entry->Hours.push_back(start + i);
  }
  // The starts stand ahead of the added hours, so the list is not ordered yet: starts 8 and 10
  // with duration 5 give 8, 10, 9, 10, 11, 11, 12, 13 before this sort.
  std::stable_sort(entry->Hours.begin(), entry->Hours.end());
  return entry;
}

const std::string& LabyrinthEntry::CurrencyIcon() const {
  // A static local outlives every entry, so the returned reference stays valid. The override also
  // means that an icon stored through SetCurrencyIcon is not the one returned here.
  static const std::string icon = "labyrinth_icon";
  return icon;
}

const std::string& LabyrinthEntry::CurrencyInfo() const {
  static const std::string info = "BACK";
  return info;
}

std::shared_ptr<LabyrinthEntry> LabyrinthEntry::ParseFromTable(const CsvRow& row,
                                                               std::span<const std::string> header) {
  auto entry = std::make_shared<LabyrinthEntry>();
  // A labyrinth has no icon column of its own: its icon is fixed.
  ForEachCell(row, header, [&](std::string_view column, std::string_view cell) {
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "descrid") {
      entry->DescriptionID = cell;
    } else if (column == "scorerewards") {
      entry->ScoreRewardIds = ParseSiegeIdList(cell);
    } else if (column == "secretrewards") {
      entry->SecretRewardIds = ParseSiegeIdList(cell);
    } else if (column == "unlockheroes") {
      entry->UnlockHeroes = ParseSiegeIdList(cell);
    } else if (column == "elites") {
      const std::vector<std::int32_t> elites = ParseSiegeIdList(cell);
      // The set drops repeated cards. Unlike the optional lists above, it cannot tell a missing
      // column from an empty cell: both leave it empty.
      entry->Elites = std::set<std::int32_t>(elites.begin(), elites.end());
    }
  });
  return entry;
}

std::shared_ptr<const LabyrinthBossEntry> LabyrinthBossEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<LabyrinthBossEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // A labyrinth boss has no columns of its own, so every cell goes straight to the shared
    // reader.
    ReadBossCell(*entry, column, cell);
  });
  return entry;
}

std::shared_ptr<const LairSiegeBossEntry> LairSiegeBossEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader,
    std::int32_t) {
  auto entry = std::make_shared<LairSiegeBossEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "sortid") {
      // The sort id keys the boss in its lair's chain. Rows without this column all keep 0, and
      // LairSiegeConfig would then link only the first such boss of a lair.
      entry->SortId = parse::ToInt(cell);
    } else if (column == "lairlevel") {
      // If the column is missing the level stays 0, so the boss holds back no lair of level 0 or
      // higher.
      entry->LairLevel = parse::ToInt(cell);
    } else {
      ReadBossCell(*entry, column, cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
