/*
 * Turns a row of the cave table into an entry and works out the levels at which that cave may be
 * offered. Parsing dispatches on the column name, and the popups are assembled after the last
 * cell. The level rules rest on one ascending sequence: TakeLevel walks it and the range form of
 * CanBeSpawned asks TakeLevel, while the single-level form reaches its answer by arithmetic
 * without building a list.
 */
#include "config/caves/cave_entries.h"

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

std::optional<CavePopupData> Popup(std::string_view title, std::string_view description,
                                   std::string_view icon) {
  if (cell_text::IsBlank(title) && cell_text::IsBlank(description) && cell_text::IsBlank(icon))
    return std::nullopt;
  return CavePopupData{std::string(title), std::string(description), std::string(icon)};
}

// A blank cell means that nothing is taken back; it has to be caught before the integer parse.
int32_t IdOrNone(std::string_view cell) { return cell_text::IsBlank(cell) ? -1 : parse::ToInt(cell); }

}  // namespace

CaveEntry CaveEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                    std::span<const ColumnRule> validHeader) {
  CaveEntry entry;
  // The popup cells are held as views until the whole row is read, because a popup depends on
  // three cells together and is left out only when all three are blank.
  std::string_view enter[3], exit[3];
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "type") {
      entry.Type = parse::ToEnumFromInt<WorldMapEventType>(cell);
    } else if (column == "entertitle") {
      enter[0] = cell;
    } else if (column == "enterdescription") {
      enter[1] = cell;
    } else if (column == "entericon") {
      enter[2] = cell;
    } else if (column == "exittitle") {
      exit[0] = cell;
    } else if (column == "exitdescription") {
      exit[1] = cell;
    } else if (column == "exiticon") {
      exit[2] = cell;
    } else if (column == "startlevel") {
      entry.StartLevel = parse::ToInt(cell);
    } else if (column == "steplevel") {
      entry.StepLevel = parse::ToInt(cell);
    } else if (column == "maxlevel") {
      entry.MaxLevel = parse::ToInt(cell);
    } else if (column == "mob") {
      entry.Mob = parse::ToInt(cell);
    } else if (column == "loot") {
      std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
      // A cell that gives no list and one that gives an empty list both end as the empty loot;
      // front() is reached only when there is an entry.
      entry.Loot = list && !list->empty() ? list->front() : LootFormat();
    } else if (column == "removehero") {
      entry.RemoveHeroID = IdOrNone(cell);
    } else if (column == "removeartifact") {
      entry.RemoveArtifactID = IdOrNone(cell);
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  entry.EnterPopup = Popup(enter[0], enter[1], enter[2]);
  entry.ExitPopup = Popup(exit[0], exit[1], exit[2]);
  return entry;
}

// With start 10, step 5 and maximum 22 this gives 10, 15, 20: the maximum appears only when a step
// lands on it. With step 0 it gives 10, 22.
std::vector<int32_t> CavesConfigExtensions::LevelSequence(const CaveEntry& entry) {
  std::vector<int32_t> levels = {entry.StartLevel};
  if (entry.StepLevel >= 1) {
    // Counted in 64 bits, since adding a step to a level near the 32-bit limit would overflow
    // before the comparison could end the loop.
    for (int64_t level = static_cast<int64_t>(entry.StartLevel) + entry.StepLevel; level <= entry.MaxLevel;
         level += entry.StepLevel) {
      levels.push_back(static_cast<int32_t>(level));
    }
  } else if (entry.MaxLevel > entry.StartLevel) {
    levels.push_back(entry.MaxLevel);
  }
  return levels;
}

bool CavesConfigExtensions::CanBeSpawned(const CaveEntry& entry, int32_t level) {
  if (level < entry.StartLevel || level > entry.MaxLevel) return false;
  // Handled before the remainder below, which would otherwise divide by zero.
  if (entry.StepLevel == 0) return level == entry.StartLevel || level == entry.MaxLevel;
  if (entry.StepLevel < 0) return false;
  // With start 10 and step 5, level 20 is 10 above the start and fits, while 22 leaves a remainder
  // of 2 and does not.
  return (static_cast<int64_t>(level) - entry.StartLevel) % entry.StepLevel == 0;
}

bool CavesConfigExtensions::CanBeSpawned(const CaveEntry& entry, int32_t minLevel, int32_t maxLevel) {
  const int32_t level = TakeLevel(entry, minLevel);
  // The test against zero rejects TakeLevel's -1, which a negative minLevel would otherwise let
  // through as a level.
  return level >= 0 && level >= minLevel && level <= maxLevel;
}

int32_t CavesConfigExtensions::TakeLevel(const CaveEntry& entry, int32_t minLevel) {
  for (int32_t level : LevelSequence(entry)) {
    if (level >= minLevel) return level;
  }
  return -1;
}

}  // namespace orvik::config
