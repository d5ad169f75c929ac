/*
 * Parses quest rows and score-step rows into plain value objects. Quest cells are matched by
 * column name through the header, score cells by column number. Both reduce a loot cell to its
 * first item through FirstLoot. Enabled flags and ids are only recorded here, and QuestsConfig
 * decides which quests to keep.
 */
#include "config/quests/quest_entries.h"

#include <vector>

#include "config/definitions/table_headers.h"
#include "config/enumerations/enum_rules.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// A cell that yields no list and one that yields an empty list both give nullopt, which also
// protects front() from an empty vector. Items after the first are dropped.
std::optional<LootFormat> FirstLoot(std::string_view cell) {
  std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
  if (!list || list->empty()) return std::nullopt;
  return list->front();
}

}  // namespace

QuestConfigEntry QuestConfigEntry::Parse(const CsvRow& row, std::span<const std::string> header) {
  QuestConfigEntry entry;
  // Stops at the shorter of the two. With 13 header names and 5 cells, the last 8 columns keep
  // their defaults, and cells beyond the header are ignored.
  for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
    const std::string& column = header[i];
    const std::string_view cell = row[i];
    if (column == QuestsConfigHeader::Id) {
      entry.Id = generic::parse::ToInt(cell);
    } else if (column == QuestsConfigHeader::Type) {
      entry.Type = QuestParsers::ParseType(cell);
    } else if (column == QuestsConfigHeader::Group) {
      entry.Group = QuestParsers::ParseGroup(cell);
    } else if (column == QuestsConfigHeader::IconId) {
      entry.IconId = cell;
    } else if (column == QuestsConfigHeader::Progress) {
      entry.Progress = generic::parse::ToInt(cell);
    } else if (column == QuestsConfigHeader::DescrId) {
      entry.DescriptionId = cell;
    } else if (column == QuestsConfigHeader::IsEnabled) {
      entry.IsEnabled = generic::parse::ToBoolFromInt(cell);
    } else if (column == QuestsConfigHeader::Param1) {
      entry.Param1 = cell;
      // Param1 is kept both as text and as a number, since it need not be numeric: "25" gives 25,
      // and "abc" gives 0 without failing the row.
      entry.IntParam1 = generic::try_parse::ToInt(cell).value_or(0);
    } else if (column == QuestsConfigHeader::Param2) {
      entry.Param2 = cell;
    } else if (column == QuestsConfigHeader::Param3) {
      entry.Param3 = cell;
    } else if (column == QuestsConfigHeader::ParamD1) {
      entry.ParamD1 = cell;
    } else if (column == QuestsConfigHeader::Loot) {
      entry.Loot = FirstLoot(cell);
    } else if (column == QuestsConfigHeader::MinLevel) {
      // An unreadable level falls back to 0, the same value as when the column is absent.
      entry.MinLevel = generic::try_parse::ToInt(cell).value_or(0);
    }
  }
  return entry;
}

QuestScoreEntry QuestScoreEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                std::span<const ColumnRule> validHeader) {
  QuestScoreEntry entry;
  // Columns past the third are ignored, and a missing cell leaves the score at 0 or the loot
  // unset.
  ForEachDeclaredCell(row, header, validHeader, [&](int column, std::string_view cell) {
    switch (column) {
      case 0:
        entry.Score = generic::parse::ToInt(cell);
        break;
      case 1:
        entry.IconId = cell;
        break;
      case 2:
        entry.Loot = FirstLoot(cell);
        break;
      default:
        break;
    }
  });
  return entry;
}

}  // namespace orvik::config
