/*
 * Turns CSV rows into the typed entries of the autochess tables, one row to one new entry. The row
 * parsers start from the struct's defaults, go through the cells and pick the field by the
 * column's name, so the order of columns in a table does not matter. Columns that a parser does
 * not name itself go to the shared cell readers where the base type has such fields. Statistics
 * are read by a plain loop over header and row instead, as they come without column rules. No
 * state is kept between rows.
 */
#include "config/chess/chess_entries.h"

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

}  // namespace

std::shared_ptr<const ChessItemEntry> ChessItemEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ChessItemEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // The shared reader goes first here: a cell it takes is done with, and its column is not
    // compared with the names below.
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "tier") {
      entry->Tier = parse::ToInt(cell);
    } else if (column == "type") {
      // An exact comparison: a different case or a blank around the word leaves the item as not
      // unlocking an alliance.
      entry->Alliance = cell == "unlock_alliance";
    } else if (column == "param1") {
      entry->Value = parse::ToInt(cell);
    } else if (column == "sort") {
      // Emptiness is tested before converting, so a blank cell means 0 here, while "tier" and
      // "param1" go straight to the conversion.
      entry->Sort = cell.empty() ? 0 : parse::ToInt(cell);
    } else if (column == "neededminaliveclients") {
      entry->NeededMinAliveClients = cell.empty() ? 0 : parse::ToInt(cell);
    }
  });
  return entry;
}

std::shared_ptr<const ChessHeroEntry> ChessHeroEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ChessHeroEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "battler_hero_id") {
      entry->BattlerId = parse::ToInt(cell);
    } else if (column == "tier") {
      entry->Tier = parse::ToInt(cell);
    } else if (column == "base_hero") {
      // The text itself is not read, so "0" counts as a base hero just as "1" does.
      entry->Base = !cell.empty();
    }
  });
  return entry;
}

std::shared_ptr<const ChessCreatureEntry> ChessCreatureEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ChessCreatureEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "round") {
      entry->Round = parse::ToInt(cell);
    } else if (column == "configid") {
      entry->Id = parse::ToInt(cell);
    }
  });
  return entry;
}

std::shared_ptr<const ChessRankEntry> ChessRankEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ChessRankEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "point") {
      entry->Score = parse::ToInt(cell);
    } else {
      // Here the shared reader gets what is left over, and its answer is not needed because no
      // other column follows.
      ReadLocalizableCell(*entry, column, cell);
    }
  });
  return entry;
}

// Order and duplicates are kept, since the list order is the order in which a season's rewards are
// returned. For example "10, 20,x,10" becomes "10,20,x,10" and gives 10, 20, 10.
std::vector<std::int32_t> ChessSeasonEntry::ParseRewards(std::string_view text) {
  std::vector<std::int32_t> ids;
  const std::string compact = cell_text::RemoveSpaces(text);
  if (cell_text::IsBlank(compact)) return ids;
  for (std::string_view piece : generic::Split(compact, ',')) {
    // The optional result lets one bad piece be skipped without failing the whole row, unlike the
    // conversions used for single-number cells.
    if (const auto id = generic::try_parse::ToInt(piece)) ids.push_back(*id);
  }
  return ids;
}

std::shared_ptr<const ChessSeasonEntry> ChessSeasonEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ChessSeasonEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "placerewards") {
      entry->PlaceRewards = ParseRewards(cell);
    } else if (column == "scorerewards") {
      entry->ScoreRewards = ParseRewards(cell);
    } else {
      ReadLocalizableCell(*entry, column, cell);
    }
  });
  return entry;
}

std::shared_ptr<const ChessPeriodEntry> ChessPeriodEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ChessPeriodEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "period") {
      entry->Period = parse::ToInt(cell);
      // The period number doubles as the inherited ID, so both are set from the one cell and must
      // stay equal.
      entry->ID = entry->Period;
    } else if (column == "seasonid") {
      entry->SeasonId = parse::ToInt(cell);
    } else if (column == "start") {
      entry->Start = parse::ToDateTime(cell);
    } else if (column == "end") {
      entry->End = parse::ToDateTime(cell);
    } else {
      ReadHideableCell(*entry, column, cell);
    }
  });
  return entry;
}

std::shared_ptr<const ChessStatEntry> ChessStatEntry::ParseFromTable(const CsvRow& row,
                                                                     std::span<const std::string> header) {
  auto entry = std::make_shared<ChessStatEntry>();
  // Stops at the shorter of the two, so a row with two cells under four columns fills two fields
  // and leaves the rest at their defaults.
  for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
    const std::string_view column = header[i];
    const std::string_view cell = row[i];
    if (column == "id") {
      entry->Id = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry->NameId = cell;
    } else if (column == "iconid") {
      entry->IconId = cell;
    } else if (column == "stat") {
      // Blanks go first so that they end up in neither half: "wins : 3" becomes "wins:3", the
      // colon is at 4, the key is "wins" and the sub-key 3. The cut is at the first colon, so
      // everything after it has to be one integer.
      const std::string stat = cell_text::RemoveSpaces(cell);
      if (const size_t colon = stat.find(':'); colon != std::string::npos) {
        entry->StatKey = stat.substr(0, colon);
        entry->StatSubKey = parse::ToInt(std::string_view(stat).substr(colon + 1));
      } else {
        // The sub-key keeps its default, which makes "wins" and "wins:0" read the same.
        entry->StatKey = stat;
      }
    }
  }
  return entry;
}

}  // namespace orvik::config
