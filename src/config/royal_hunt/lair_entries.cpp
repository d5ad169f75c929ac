/*
 * Reads lair, experience and defender rows by column name. A lair cell goes through
 * ReadLocalizableCell before the lair's own columns are tried. The other two kinds of row come
 * back as plain numbers in a fixed order, whatever the order of columns in the file.
 */
#include "config/royal_hunt/lair_entries.h"

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

// Blanks removed, cut at ",", each piece an integer; a blank cell is an empty list.
std::vector<std::int32_t> Ids(std::string_view cell) {
  const std::string compact = cell_text::RemoveSpaces(cell);
  // Returns before the cut, so a blank cell never reaches the integer conversion.
  if (compact.empty()) return {};
  return parse::ToEnumerable<std::int32_t>(
      ',', [](std::string_view piece) { return parse::ToInt(piece); }, compact);
}

}  // namespace

std::shared_ptr<const LairConfigEntry> LairConfigEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<LairConfigEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "race") {
      entry->Race = parse::ToEnum<LairType>(cell);
    } else if (column == "bossesid") {
      // A blank cell gives a list that is present but empty, while a missing column leaves the
      // optional unset.
      entry->Bosses = Ids(cell);
    } else if (column == "rewardsid") {
      entry->Rewards = Ids(cell);
    } else if (column == "treesid") {
      entry->Trees = Ids(cell);
    }
  });
  return entry;
}

std::pair<std::int32_t, std::int32_t> LairEconomyEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  // Both numbers start at 0 and keep it when their column is missing. A row with exp 500 and level
  // 3 gives (500, 3).
  std::pair<std::int32_t, std::int32_t> value;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "exp") value.first = parse::ToInt(cell);
    if (column == "level") value.second = parse::ToInt(cell);
  });
  return value;
}

std::tuple<std::int32_t, std::int32_t, std::int32_t> LairTreeEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  // Id 7, level 2 and heroid 41 give (7, 2, 41); here too a missing column leaves 0.
  std::tuple<std::int32_t, std::int32_t, std::int32_t> value;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") std::get<0>(value) = parse::ToInt(cell);
    if (column == "level") std::get<1>(value) = parse::ToInt(cell);
    if (column == "heroid") std::get<2>(value) = parse::ToInt(cell);
  });
  return value;
}

}  // namespace orvik::config
