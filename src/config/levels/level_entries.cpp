/*
 * Parses rows of the level tables and moves the two kinds of played level towards their end. Each
 * parser fills a default entry cell by cell, matching columns by name, and returns disabled rows
 * too, leaving the caller to filter on IsEnabled. Empty cells of a level row are kept apart from
 * written values, because LevelsConfig fills such gaps from another level. The level classes
 * change state only in their progress and target updates or through SetState.
 */
#include "config/levels/level_entries.h"

#include <fmt/core.h>

#include "config/loot/loot_format.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

// The fallback marks a cell as left empty, which keeps it distinct from a written 0 when the
// fallback is -1. Text that is not empty must be a number.
int32_t IntOr(std::string_view cell, int32_t empty) { return cell.empty() ? empty : parse::ToInt(cell); }

// "3,7" gives {3, 7}, while an empty cell gives no list at all rather than an empty one.
// LevelsConfig::GetLevelEntry relies on this: only a missing list is taken over from the base
// level.
std::optional<std::vector<int32_t>> IntsOrNone(std::string_view cell) {
  if (cell.empty()) return std::nullopt;
  std::vector<int32_t> values;
  for (std::string_view item : generic::Split(cell, ',')) values.push_back(parse::ToInt(item));
  return values;
}

}  // namespace

LevelEntry LevelEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                      std::span<const ColumnRule> validHeader) {
  LevelEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "level") {
      entry.LevelNumber = parse::ToInt(cell);
    } else if (column == "nameid") {
      // An empty cell read here still sets the optional, to an empty string, so readers have to
      // test for both, as HasName does.
      entry.Name = std::string(cell);
    } else if (column == "setting") {
      entry.SettingIndex = IntOr(cell, -1);
    } else if (column == "blockid") {
      entry.BlockID = IntOr(cell, 0);
    } else if (column == "mobs") {
      entry.MobsIndices = IntsOrNone(cell);
    } else if (column == "bosses") {
      entry.BossesIndices = IntsOrNone(cell);
    } else if (column == "primalmob") {
      entry.PrimalMobIndex = IntOr(cell, -1);
    } else if (column == "chest") {
      entry.ChestIndex = IntOr(cell, -1);
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

// A pack has no columns of its own, so every cell goes to the reader of localizable entries.
LevelPackEntry LevelPackEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader) {
  LevelPackEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    ReadLocalizableCell(entry, column, cell);
  });
  return entry;
}

LevelFortEntry LevelFortEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader) {
  LevelFortEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "iconid") {
      entry.NormalSprite = cell;
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

LevelInfoEntry LevelInfoEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader) {
  LevelInfoEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "level") {
      entry.Level = parse::ToInt(cell);
    } else {
      ReadLocalizableCell(entry, column, cell);
    }
  });
  return entry;
}

LevelAltarEntry LevelAltarEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                std::span<const ColumnRule> validHeader) {
  LevelAltarEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "level") {
      entry.Level = parse::ToInt(cell);
    } else if (column == "recyclelevel") {
      entry.RecycleLevel = parse::ToInt(cell);
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

// Loot rows have no shared fields to hand on, so the enabled flag is read here and an unknown
// column is ignored. The two bounds are stored as written; LevelRewardsConfig decides which end is
// included.
LevelLootEntry LevelLootEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader) {
  LevelLootEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "setting") {
      entry.SettingID = parse::ToInt(cell);
    } else if (column == "lvl_min") {
      entry.MinLevel = parse::ToInt(cell);
    } else if (column == "lvl_max") {
      entry.MaxLevel = parse::ToInt(cell);
    } else if (column == "isenabled") {
      entry.IsEnabled = parse::ToBoolFromInt(cell);
    }
  });
  return entry;
}

LevelRewardEntry LevelRewardEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                  std::span<const ColumnRule> validHeader) {
  LevelRewardEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "lvl_id") {
      entry.LevelID = parse::ToInt(cell);
    } else if (column == "pack_id") {
      std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
      // A cell that yields no list leaves the reward with a default PackFormats, and the row is
      // still returned.
      entry.Pack = list ? config::PackFormats::Fixed(*list) : config::PackFormats();
    } else if (column == "isenabled") {
      entry.IsEnabled = parse::ToBoolFromInt(cell);
    }
  });
  return entry;
}

// Takes the kills to add, not the new total. With a count of 10 and progress 9, adding 1 completes
// the level. Progress is not capped at the count, and SetProgress alone does not check for
// completion.
void NormalLevel::UpdateProgress(float progress) {
  _progress += progress;
  if (_progress >= static_cast<float>(_monsterCount)) _state = LevelState::Completed;
}

// The check is repeated here because a lower target may already be met: going from 10 to 5 with 6
// kills completes the level at once. Raising the target leaves a completed level completed.
void NormalLevel::SetTarget(int32_t target) {
  _monsterCount = target;
  if (_progress >= static_cast<float>(target)) _state = LevelState::Completed;
}

std::string NormalLevel::ToString() const {
  return fmt::format("[NormalLevel] {}:{}:{}", _levelNumber, _monsterCount, _progress);
}

// Takes elapsed time and subtracts it, where NormalLevel adds to its progress. Reaching exactly 0
// already fails: with 0.5 left, a step of 0.5 ends the level.
void BossLevel::UpdateProgress(float dt) {
  _progress -= dt;
  if (_progress <= 0) _state = LevelState::Failed;
}

}  // namespace orvik::config
