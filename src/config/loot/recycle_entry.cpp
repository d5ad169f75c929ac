/*
 * Turns rows of two tables into entries and refuses a row by returning nothing. A recycle row
 * sends its packs cell through ParsePacks, which checks the entire list before a fixed pack is
 * built from it. A combination row gathers its cells first and is judged once at the end by
 * Invalid().
 */
#include "config/loot/recycle_entry.h"

#include <utility>
#include <vector>

#include "config/definitions/table_headers.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {

// One bad item refuses the entire cell, so a partly read list never gets out. "7:2, 9" gives pack
// 7 twice and pack 9 once.
std::optional<PackFormats> RecycleEntry::ParsePacks(std::string_view text) {
  if (cell_text::IsBlank(text)) return std::nullopt;
  // The parts and pieces below are views into this string, so it has to outlive the loop.
  const std::string compact = cell_text::RemoveSpaces(text);
  std::vector<std::pair<int32_t, int32_t>> counts;
  for (std::string_view part : generic::Split(compact, RecyclePacksSeparators::ContentsSeparator)) {
    if (cell_text::IsBlank(part)) return std::nullopt;
    std::vector<std::string_view> pieces;
    for (std::string_view piece : generic::Split(part, RecyclePacksSeparators::ContentWeightSeparator))
      pieces.push_back(piece);
    if (pieces.size() > 2) return std::nullopt;
    std::optional<int32_t> pack = generic::try_parse::ToInt(pieces[0]);
    if (!pack || *pack < 1) return std::nullopt;
    // Stands when the item has no count piece.
    int32_t count = 1;
    if (pieces.size() == 2) {
      std::optional<int32_t> value = generic::try_parse::ToInt(pieces[1]);
      // Zero passes, so "7:0" stays in the pack as an element with count 0.
      if (!value || *value < 0 || *value > kMaxPackOpenings) return std::nullopt;
      count = *value;
    }
    counts.emplace_back(*pack, count);
  }
  if (counts.empty()) return std::nullopt;
  return config::PackFormats::FixedPacks(counts);
}

std::optional<RecycleEntry> RecycleEntry::ParseFromTable(const CsvRow& row,
                                                         std::span<const std::string> header,
                                                         std::span<const ColumnRule> validHeader) {
  RecycleEntry entry;
  // The lambda cannot return from this function, so it leaves the refusal here and the remaining
  // cells are still read. A row for which no packs cell is handed over is not refused and keeps an
  // empty pack.
  bool refused = false;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "level") {
      entry.Level = generic::parse::ToInt(cell);
    } else if (column == "packs") {
      std::optional<config::PackFormats> packs = ParsePacks(cell);
      if (packs) {
        entry.Packs = std::move(*packs);
      } else {
        refused = true;
      }
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  if (refused) return std::nullopt;
  return entry;
}

std::optional<SgamesCombinationEntry> SgamesCombinationEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader, bool) {
  SgamesCombinationEntry entry;
  ForEachDeclaredCell(row, header, validHeader, [&](int k, std::string_view cell) {
    // The field keeps its default, zero or empty, which Invalid() refuses after the last cell.
    if (cell.empty()) return;
    const std::string_view column = validHeader[k].name;
    if (column == "reward") {
      entry.Reward = generic::parse::ToULong(cell);
    } else if (column == "symbols") {
      const std::string compact = cell_text::RemoveSpaces(cell);
      std::vector<std::string_view> pieces;
      for (std::string_view piece : generic::Split(compact, ":", true)) pieces.push_back(piece);
      // "Cherry:3" gives symbol "cherry" and size 3; pieces after the second are ignored. With
      // fewer than two, both fields stay unset and the row is refused.
      if (pieces.size() >= 2) {
        entry.Symbol = cell_text::Lower(pieces[0]);
        entry.Size = generic::parse::ToByte(pieces[1]);
      }
    } else if (column == "id") {
      entry.Id = generic::parse::ToUInt(cell);
    }
  });
  if (entry.Invalid()) return std::nullopt;
  return entry;
}

}  // namespace orvik::config
