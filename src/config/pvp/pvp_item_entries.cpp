/*
 * Turns rows of the PvP tables into entry objects. The ability, item and expendable parsers work
 * alike: they create an entry with its defaults, walk the named cells, offer a cell to
 * ReadLocalizableCell first, and only then compare the column with their own names. Player icons
 * are read by cell position instead. An item's abilities leave here as plain level and id pairs,
 * because the ability entries they point to are not at hand while a single row is parsed.
 */
#include "config/pvp/pvp_item_entries.h"

#include <stdexcept>
#include <vector>

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

}  // namespace

// A column that matches no branch is passed over, and a column that is absent leaves the default
// of its field, such as Undefined for BonusType.
std::shared_ptr<const PVPItemAbilityEntry> PVPItemAbilityEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<PVPItemAbilityEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // This return leaves only the lambda, so the walk goes on with the next cell. The shared
    // columns are consumed here and never reach the comparisons below.
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "cost") {
      entry->Cost = generic::Quad::Parse(cell);
    } else if (column == "bonustype") {
      entry->BonusType = parse::ToEnumFromInt<PVPItemAbilityBonusType>(cell);
    } else if (column == "bonusvalue") {
      entry->BonusValue = parse::ToDouble(cell);
    }
  });
  return entry;
}

// The result is not const, unlike that of the other table parsers, since the caller still has to
// pass the resolved abilities to SetAbilities. A row without an "abilities" cell leaves the
// caller's map as it was, so pass an empty one for each row.
std::shared_ptr<PVPItemEntry> PVPItemEntry::ParseFromTable(const CsvRow& row,
                                                           std::span<const std::string> header,
                                                           std::span<const ColumnRule> validHeader,
                                                           std::map<int32_t, int32_t>& abilities) {
  auto entry = std::make_shared<PVPItemEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "basecost") {
      entry->Cost = generic::Quad::Parse(cell);
    } else if (column == "maxlevel") {
      entry->MaxLevel = parse::ToInt(cell);
    } else if (column == "bonustype") {
      entry->BonusType = parse::ToEnumFromInt<PVPItemBonusType>(cell);
    } else if (column == "bonusvalue") {
      entry->BonusValue = parse::ToDouble(cell);
    } else if (column == "abilities") {
      abilities = ParseAbilities(cell);
    }
  });
  return entry;
}

std::map<int32_t, int32_t> PVPItemEntry::ParseAbilities(std::string_view value) {
  std::map<int32_t, int32_t> abilities;
  if (value.empty()) return abilities;
  // The parts below are string_views, so the text without spaces is held in a local that outlives
  // the loop.
  const std::string compact = cell_text::RemoveSpaces(value);
  for (std::string_view part : generic::Split(compact, ',')) {
    std::vector<int32_t> numbers;
    for (std::string_view piece : generic::Split(part, ':')) numbers.push_back(parse::ToInt(piece));
    // "1:10, 5:12" gives {1: 10, 5: 12}. A part such as "5" has a level only and throws, while in
    // "5:12:7" the third number is parsed but not used.
    if (numbers.size() < 2) {
      throw std::out_of_range("The ability part '" + std::string(part) + "' has no ability id");
    }
    // emplace does not overwrite, so "1:10,1:11" is rejected with key 1 instead of silently
    // keeping either ability.
    if (!abilities.emplace(numbers[0], numbers[1]).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(numbers[0]));
    }
  }
  return abilities;
}

std::shared_ptr<const PVPExpendableEntry> PVPExpendableEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<PVPExpendableEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "lootid") {
      entry->LootID = parse::ToInt(cell);
    } else if (column == "effecttype") {
      entry->EffectType = parse::ToEnumFromInt<PVPExpendableType>(cell);
    } else if (column == "effectvalue") {
      entry->EffectValue = parse::ToDouble(cell);
    } else if (column == "timer") {
      entry->Timer = parse::ToDouble(cell);
    }
  });
  return entry;
}

PlayerIconEntry PlayerIconEntry::Parse(const CsvRow& row) {
  // An index past the end of the row reads as an empty view, so short rows need no checks of their
  // own below.
  auto cell = [&](size_t index) {
    return index < row.size() ? std::string_view(row[index]) : std::string_view();
  };
  PlayerIconEntry icon;
  icon.Id = std::string(cell(0));
  icon.Icon = std::string(cell(1));
  icon.AnimatedAvatar = std::string(cell(2));
  const std::string_view hidden = cell(3);
  // The blank test comes first so that an empty cell never reaches the integer parse. A row of
  // three cells is therefore hidden, and a fourth cell of "0" makes the icon visible.
  icon.IsHidden = cell_text::IsBlank(hidden) || generic::parse::ToBoolFromInt(hidden);
  return icon;
}

}  // namespace orvik::config
