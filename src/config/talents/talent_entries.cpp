/*
 * Turns rows of the talent tables into tree, node and talent entries. Leading cells are read by
 * position, and the talent's stats, quasy and ability cells are found by header name. Cells needed
 * to identify an entry go through CellAt, which throws when the row is too short, while the others
 * fall back to empty or zero.
 */
#include "config/talents/talent_entries.h"

#include <algorithm>
#include <stdexcept>

#include "battle_engine/stats.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace be = battle_engine;
namespace parse = generic::parse;

// A named object lets the conditionals below yield a reference to either string without copying
// the cell.
const std::string kEmpty;

const std::string& CellAt(const CsvRow& row, size_t i) {
  if (i >= row.size()) {
    throw std::out_of_range("The row has " + std::to_string(row.size()) + " cells; cell " +
                            std::to_string(i) + " is beyond its end");
  }
  return row[i];
}

// Blanks and commas separate; empty pieces are dropped.
std::vector<int32_t> IdList(std::string_view text) {
  std::vector<int32_t> ids;
  size_t start = 0;
  while (start < text.size()) {
    // In "3, 5" the comma ends the piece "3", the blank right after it gives an empty piece that
    // is dropped, and the last search finds no separator, so "5" runs to the end.
    const size_t end = text.find_first_of(" ,\t", start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (!piece.empty()) ids.push_back(parse::ToInt(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return ids;
}

int32_t IntOrZero(std::string_view cell) { return cell_text::IsBlank(cell) ? 0 : parse::ToInt(cell); }

}  // namespace

std::shared_ptr<const TalentsTreeEntry> TalentsTreeEntry::ParseFromTable(const CsvRow& row) {
  auto entry = std::make_shared<TalentsTreeEntry>();
  entry->Id = parse::ToInt(CellAt(row, 0));
  for (int32_t id : IdList(row.size() > 1 ? row[1] : kEmpty)) {
    // Repeats are dropped and the first order is kept: "4,7,4" gives 4, 7.
    if (std::find(entry->Nodes.begin(), entry->Nodes.end(), id) == entry->Nodes.end())
      entry->Nodes.push_back(id);
  }
  return entry;
}

// The id and talent id are required; a row that ends after them gives no dependencies and zero for
// the rest. Unlike a tree's nodes, repeated dependencies are kept.
std::shared_ptr<TalentsNodeEntry> TalentsNodeEntry::ParseFromTable(const CsvRow& row) {
  auto entry = std::make_shared<TalentsNodeEntry>();
  entry->Id = parse::ToInt(CellAt(row, 0));
  entry->TalentId = parse::ToInt(CellAt(row, 1));
  entry->DependsOn = IdList(row.size() > 2 ? row[2] : kEmpty);
  entry->Valor = IntOrZero(row.size() > 3 ? row[3] : kEmpty);
  entry->UpgradeId = IntOrZero(row.size() > 4 ? row[4] : kEmpty);
  return entry;
}

std::shared_ptr<const TalentsTalentEntry> TalentsTalentEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header) {
  auto entry = std::make_shared<TalentsTalentEntry>();
  entry->Id = parse::ToInt(CellAt(row, 0));
  entry->NameId = row.size() > 1 ? row[1] : kEmpty;
  entry->IconId = row.size() > 2 ? row[2] : kEmpty;
  // A column the header lacks, a row that ends before it and a blank cell all give no value, so
  // the callers below treat them alike.
  const auto cell = [&](std::string_view name) -> std::optional<std::string_view> {
    const int at = ConfigValidationExtensions::TakeIndex(header, name);
    if (at < 0 || static_cast<size_t>(at) >= row.size()) return std::nullopt;
    const std::string& text = row[static_cast<size_t>(at)];
    if (cell_text::IsBlank(text)) return std::nullopt;
    return text;
  };
  const std::pair<std::string_view, be::StatType> stats[] = {
      {"atk", be::StatType::ATK}, {"wis", be::StatType::WIS}, {"agi", be::StatType::AGI},
      {"def", be::StatType::DEF}, {"hp", be::StatType::HP},   {"pow", be::StatType::POW}};
  for (const auto& [name, stat] : stats) {
    if (const auto text = cell(name)) {
      // Zero is not stored, so readers of Bonuses must take a missing stat as no bonus.
      if (const int32_t value = parse::ToInt(*text); value != 0) entry->Bonuses[stat] = value;
    }
  }
  if (const auto text = cell("quasy")) entry->Quasy = ParseQuasyStats(*text);
  if (const auto text = cell("commonabilities")) {
    // When the list parser gives no value, the talent is kept with no abilities.
    entry->Abilities = generic::try_parse::ToIntList(*text, ',').value_or(std::vector<int32_t>());
  }
  return entry;
}

std::map<be::StatType, int32_t> TalentsTalentEntry::ParseQuasyStats(std::string_view value) {
  std::map<be::StatType, int32_t> stats;
  if (cell_text::IsBlank(value)) return stats;
  if (const auto list = be::StatTypes::ParseBonusList(value)) {
    // Amounts are stored as given, zero included, unlike Bonuses; if a stat comes twice, the later
    // amount stands.
    for (const auto& [stat, amount] : *list) stats[stat] = amount;
  }
  return stats;
}

}  // namespace orvik::config
