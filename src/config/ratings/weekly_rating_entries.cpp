/*
 * Builds rating and reward entries from table rows by column name rather than by position. Each
 * parser walks the row with ForEachNamedCell, offers a cell first to ReadClickerCell and then to
 * its own chain of names. A column that neither claims is ignored, and a field whose column is
 * absent keeps its default. Reward entries come back writable because their loot is replaced
 * later, while rating entries are const.
 */
#include "config/ratings/weekly_rating_entries.h"

#include "config/loot/loot_format.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

// Spaces removed, cut at ",", empty pieces dropped; order and repeats kept.
std::vector<int32_t> Ids(std::string_view cell) {
  std::vector<int32_t> ids;
  // The pieces are views into this string, so it has to stay alive through the loop; "12, 7,,7"
  // gives 12, 7 and 7.
  const std::string compact = cell_text::RemoveSpaces(cell);
  for (std::string_view piece : generic::Split(compact, ',')) {
    if (!piece.empty()) ids.push_back(parse::ToInt(piece));
  }
  return ids;
}

// When the parser returns no list, the result is empty packs rather than an error.
PackFormats Loot(std::string_view cell) {
  std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
  return list ? PackFormats::Fixed(*list) : PackFormats();
}

}  // namespace

std::shared_ptr<const WeeklyRatingEntry> WeeklyRatingEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<WeeklyRatingEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "descrid") {
      entry->DescriptionID = cell;
    } else if (column == "iconid") {
      entry->IconID = cell;
    } else if (column == "stattype") {
      entry->StatType = parse::ToEnumFromInt<RatingStatType>(cell);
    } else if (column == "currencyicon") {
      entry->CurrencyIcon = cell;
    } else if (column == "currencyinfo") {
      entry->CurrencyInfo = cell;
    } else if (column == "serverid") {
      entry->ServerID = cell;
    } else if (column == "buttonicon") {
      entry->ButtonIcon = cell;
    } else if (column == "clanplacerewards") {
      // Only ids are stored here; they are matched with reward rows at lookup, so an id without a
      // row passes parsing.
      entry->ClanPlaceRewardIDs = Ids(cell);
    } else if (column == "clanscorerewards") {
      entry->ClanScoreRewardIDs = Ids(cell);
    } else if (column == "clanmemberplacerewards") {
      entry->ClanMemberPlaceRewardIDs = Ids(cell);
    } else if (column == "clanmemberscorerewards") {
      entry->ClanMemberScoreRewardIDs = Ids(cell);
    } else if (column == "placerewards") {
      entry->PlaceRewardIDs = Ids(cell);
    } else if (column == "scorerewards") {
      entry->ScoreRewardIDs = Ids(cell);
    }
  });
  return entry;
}

std::shared_ptr<WeeklyRatingPlaceRewardEntry> WeeklyRatingPlaceRewardEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<WeeklyRatingPlaceRewardEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "place") {
      const std::string compact = cell_text::RemoveSpaces(cell);
      std::vector<int32_t> places;
      for (std::string_view piece : generic::Split(compact, '-')) places.push_back(parse::ToInt(piece));
      // "4-10" becomes 4 and 10, and a single "3" becomes 3 and 3. Braced values are evaluated
      // left to right, so at(0) throws on an empty list before places[0] is read.
      entry->Place = {places.at(0), places.size() > 1 ? places[1] : places[0]};
    } else if (column == "loot") {
      entry->Packs = Loot(cell);
    }
  });
  return entry;
}

std::shared_ptr<WeeklyRatingScoreRewardEntry> WeeklyRatingScoreRewardEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<WeeklyRatingScoreRewardEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "score") {
      entry->Score = parse::ToDouble(cell);
    } else if (column == "loot") {
      entry->Packs = Loot(cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
