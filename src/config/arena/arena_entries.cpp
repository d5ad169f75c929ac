/*
 * Turns rows of the arena round, league and chest tables into entries that are read-only once
 * returned. The three row parsers share one pattern: a fresh entry starts from its defaults, and
 * each cell handed over is matched by column name and converted into its field. A chest's pack
 * weights take one more step, through ParsePackWeights and on to PackFormats. ParsePackWeights
 * reports bad text with an empty optional and leaves it to the caller to throw.
 */
#include "config/arena/arena_entries.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "config/arena/arena_tables.h"
#include "generic/text/parsing.h"

namespace orvik::config {

std::optional<std::vector<std::pair<int32_t, int32_t>>> ParsePackWeights(std::string_view cell) {
  std::string compact;
  for (char ch : cell) {
    // Spaces and tabs are dropped wherever they stand, even inside a number, so "1 2:70" reads as
    // pack 12.
    if (ch != ' ' && ch != '\t') compact.push_back(ch);
  }
  std::vector<std::pair<int32_t, int32_t>> pairs;
  size_t start = 0;
  while (true) {
    const size_t end = compact.find(',', start);
    // For "12:70,13:30" the first pass has start 0 and end 5 and takes "12:70"; the second starts
    // at 6, finds no comma and takes the rest. The pieces are views into compact, which must stay
    // unchanged during the loop.
    const std::string_view piece =
        std::string_view(compact).substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t colon = piece.find(':');
    // An empty cell or a trailing comma gives an empty piece without a colon. One bad piece
    // refuses the whole text; the pairs already read are not returned.
    if (colon == piece.npos) return std::nullopt;
    const auto pack = generic::try_parse::ToInt(piece.substr(0, colon));
    const auto weight = generic::try_parse::ToInt(piece.substr(colon + 1));
    if (!pack || !weight) return std::nullopt;
    pairs.emplace_back(*pack, *weight);
    if (end == std::string::npos) return pairs;
    start = end + 1;
  }
}

std::shared_ptr<const ArenaRoundEntry> ArenaRoundEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ArenaRoundEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") entry->ID = generic::parse::ToInt(cell);
    if (column == "difficulty") entry->Difficulty = generic::parse::ToDouble(cell);
    if (column == "abilitieschance") entry->AbilitiesChance = generic::parse::ToDouble(cell);
    if (column == "ishidden") entry->IsHidden = generic::parse::ToBoolFromInt(cell);
    if (column == "isenabled") entry->IsEnabled = generic::parse::ToBoolFromInt(cell);
  });
  return entry;
}

std::shared_ptr<const ArenaLeagueEntry> ArenaLeagueEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ArenaLeagueEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") entry->ID = generic::parse::ToInt(cell);
    if (column == "nameid") entry->NameID = cell;
    if (column == "descrid") entry->DescriptionID = cell;
    if (column == "iconid") entry->IconID = cell;
    if (column == "nobilityid") entry->NobilityID = cell;
    if (column == "nobilityicon") entry->NobilityIcon = cell;
    if (column == "bonusmultiplier") entry->BonusMultiplier = generic::parse::ToDouble(cell);
    // Read as 64 bits because the league searches compare it with a 64-bit points total.
    if (column == "pointsrequired") entry->PointsRequired = generic::parse::ToLong(cell);
    if (column == "specialchestid") entry->SpecialChestID = generic::parse::ToInt(cell);
    if (column == "specialchestwins") entry->SpecialChestWins = generic::parse::ToInt(cell);
    if (column == "ishidden") entry->IsHidden = generic::parse::ToBoolFromInt(cell);
    if (column == "isenabled") entry->IsEnabled = generic::parse::ToBoolFromInt(cell);
  });
  return entry;
}

std::shared_ptr<const ArenaChestEntry> ArenaChestEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<ArenaChestEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") entry->ID = generic::parse::ToInt(cell);
    if (column == "nameid") entry->NameID = cell;
    if (column == "descrid") entry->DescriptionID = cell;
    if (column == "iconid") entry->IconID = cell;
    if (column == "openingtime") entry->OpeningTime = generic::parse::ToInt(cell);
    if (column == "packweights") {
      const auto pairs = ParsePackWeights(cell);
      // A malformed cell stops the load here, before the empty optional could be dereferenced
      // below.
      if (!pairs) throw std::invalid_argument("Invalid pack weights: " + std::string(cell));
      // Before :: only types, namespaces and templates are looked up, so PackFormats means the
      // class here and not the entry's accessor of the same name.
      entry->Packs = PackFormats::RandomPacks(*pairs);
    }
    if (column == "ishidden") entry->IsHidden = generic::parse::ToBoolFromInt(cell);
    if (column == "isenabled") entry->IsEnabled = generic::parse::ToBoolFromInt(cell);
  });
  return entry;
}

}  // namespace orvik::config
