/*
 * Loads the chess mode's nine tables into staged data and answers look-ups from the live data.
 * Tables with a key go into maps that refuse duplicates, while creatures and statistics stay plain
 * lists. A season holds only the ids of its rewards, so the reward queries go from season to ids
 * to entries. Single look-ups give null for an unknown id, and the list queries give an empty list
 * when nothing matches.
 */
#include "config/chess/chess_config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

// A key already in the map throws and names the key, so a repeated row stops the load instead of
// replacing or hiding the first one.
template <class Map, class Entry>
void AddOnce(Map& map, std::int32_t key, Entry entry) {
  if (!map.TryAdd(std::int32_t(key), std::move(entry))) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(key));
  }
}

// The return type is the pointer type stored in the map, spelled out because the two branches, a
// null and a stored pointer, could not settle it by themselves. The result is a copy that shares
// ownership of the entry.
template <class Map>
auto Find(const Map& map, std::int32_t id) -> std::remove_cvref_t<decltype(*map.Find(id))> {
  const auto* found = map.Find(id);
  return found == nullptr ? nullptr : *found;
}

// Keeps the order of the ids and skips those the map does not hold: for ids 3, 9, 5 with no entry
// 9, the result is the entries of 3 and 5.
template <class Entry, class Map>
std::vector<std::shared_ptr<const Entry>> Rewards(const std::vector<std::int32_t>& ids, const Map& map) {
  std::vector<std::shared_ptr<const Entry>> rewards;
  for (std::int32_t id : ids) {
    if (const auto* found = map.Find(id)) rewards.push_back(*found);
  }
  return rewards;
}

}  // namespace

generic::Steps ChessConfig::Configure(bool, ConfigTables tables) {
  chess_detail::Data& data = Building();
  // Looks up a table by kind and supplies an error text holding the kind's name, so that a failed
  // load tells which table it wanted.
  auto TableOf = [&](const TableDefinition& kind) -> const ConfigTable& {
    return FirstTable(tables, kind, "Can't get " + std::string(kind.name));
  };
  const ConfigTable& items = TableOf(tables::ChessItemsConfigTable);
  for (const CsvRow& row : items.Rows()) {
    auto item = ChessItemEntry::ParseFromTable(row, items.Header(), items.Definition().columns);
    AddOnce(data.items, item->ID, std::move(item));
  }
  const ConfigTable& heroes = TableOf(tables::ChessHeroesConfigTable);
  for (const CsvRow& row : heroes.Rows()) {
    auto hero = ChessHeroEntry::ParseFromTable(row, heroes.Header(), heroes.Definition().columns);
    // Heroes are keyed by BattlerId, so that is the id GetHeroEntry expects.
    AddOnce(data.heroes, hero->BattlerId, std::move(hero));
  }
  // Kept as a list in row order, since several creatures can share a round and GetCreatures
  // filters by it.
  const ConfigTable& creatures = TableOf(tables::ChessCreaturesConfigTable);
  for (const CsvRow& row : creatures.Rows())
    data.creatures.push_back(
        ChessCreatureEntry::ParseFromTable(row, creatures.Header(), creatures.Definition().columns));
  const ConfigTable& ranks = TableOf(tables::ChessRanksConfigTable);
  for (const CsvRow& row : ranks.Rows()) {
    auto rank = ChessRankEntry::ParseFromTable(row, ranks.Header(), ranks.Definition().columns);
    AddOnce(data.ranks, rank->ID, std::move(rank));
  }
  const ConfigTable& seasons = TableOf(tables::ChessSeasonsConfigTable);
  for (const CsvRow& row : seasons.Rows()) {
    auto season = ChessSeasonEntry::ParseFromTable(row, seasons.Header(), seasons.Definition().columns);
    AddOnce(data.seasons, season->ID, std::move(season));
  }
  const ConfigTable& periods = TableOf(tables::ChessPeriodsConfigTable);
  for (const CsvRow& row : periods.Rows()) {
    auto period = ChessPeriodEntry::ParseFromTable(row, periods.Header(), periods.Definition().columns);
    // The key is the period's number, the same one GetPeriodEntry takes.
    AddOnce(data.periods, period->Period, std::move(period));
  }
  const ConfigTable& scores = TableOf(tables::ChessScoreRewardsConfigTable);
  for (const CsvRow& row : scores.Rows()) {
    auto reward =
        WeeklyRatingScoreRewardEntry::ParseFromTable(row, scores.Header(), scores.Definition().columns);
    AddOnce(data.scoreRewards, reward->ID,
            std::shared_ptr<const WeeklyRatingScoreRewardEntry>(std::move(reward)));
  }
  const ConfigTable& places = TableOf(tables::ChessPlaceRewardsConfigTable);
  for (const CsvRow& row : places.Rows()) {
    auto reward =
        WeeklyRatingPlaceRewardEntry::ParseFromTable(row, places.Header(), places.Definition().columns);
    AddOnce(data.placeRewards, reward->ID,
            std::shared_ptr<const WeeklyRatingPlaceRewardEntry>(std::move(reward)));
  }
  const ConfigTable& stats = TableOf(tables::ChessStatsConfigTable);
  for (const CsvRow& row : stats.Rows())
    data.stats.push_back(ChessStatEntry::ParseFromTable(row, stats.Header()));
  // Ordered by Id whatever the order of the rows; the stable sort leaves rows with equal Ids in
  // table order.
  std::stable_sort(data.stats.begin(), data.stats.end(),
                   [](const auto& a, const auto& b) { return a->Id < b->Id; });
  co_return;
}

std::shared_ptr<const ChessItemEntry> ChessConfig::GetItemEntry(std::int32_t id) const {
  return Find(Live().items, id);
}

std::shared_ptr<const ChessHeroEntry> ChessConfig::GetHeroEntry(std::int32_t id) const {
  return Find(Live().heroes, id);
}

// Gives all heroes in the map's order, with no filter, unlike GetItems.
std::vector<std::shared_ptr<const ChessHeroEntry>> ChessConfig::GetHeroes() const {
  std::vector<std::shared_ptr<const ChessHeroEntry>> heroes;
  for (const auto& [id, hero] : Live().heroes) heroes.push_back(hero);
  return heroes;
}

// Leaves out disabled items, though GetItemEntry still finds them by id. The result is ordered by
// Sort, and items with equal Sort keep the map's order.
std::vector<std::shared_ptr<const ChessItemEntry>> ChessConfig::GetItems() const {
  std::vector<std::shared_ptr<const ChessItemEntry>> items;
  for (const auto& [id, item] : Live().items) {
    if (item->IsEnabled) items.push_back(item);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->Sort < b->Sort; });
  return items;
}

// Scans the whole list on each call; a round without creatures gives an empty list.
std::vector<std::shared_ptr<const ChessCreatureEntry>> ChessConfig::GetCreatures(std::int32_t round) const {
  std::vector<std::shared_ptr<const ChessCreatureEntry>> creatures;
  for (const auto& creature : Live().creatures) {
    if (creature->Round == round) creatures.push_back(creature);
  }
  return creatures;
}

std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> ChessConfig::GetPlaceRewards(
    std::int32_t seasonId) const {
  const auto season = GetSeason(seasonId);
  // An unknown season has no reward ids to follow, so it has to be caught before its PlaceRewards
  // are read.
  if (!season) return {};
  return Rewards<WeeklyRatingPlaceRewardEntry>(season->PlaceRewards, Live().placeRewards);
}

std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> ChessConfig::GetScoreRewards(
    std::int32_t seasonId) const {
  const auto season = GetSeason(seasonId);
  if (!season) return {};
  // Score and place rewards live in separate maps, so the same id number can stand for a different
  // entry in each.
  return Rewards<WeeklyRatingScoreRewardEntry>(season->ScoreRewards, Live().scoreRewards);
}

std::shared_ptr<const ChessSeasonEntry> ChessConfig::GetSeason(std::int32_t season) const {
  return Find(Live().seasons, season);
}

std::shared_ptr<const ChessPeriodEntry> ChessConfig::GetPeriodEntry(std::int32_t period) const {
  return Find(Live().periods, period);
}

// Finds the highest rank whose threshold the score has reached. With thresholds 0, 100 and 250, a
// score of 180 gives the rank at 100 and a score of 250 the one at 250. A score below every
// threshold gives null. The whole map is scanned, so the ranks need not be in order of score; of
// two with the same threshold, the first met wins.
std::shared_ptr<const ChessRankEntry> ChessConfig::GetRank(std::int32_t score) const {
  std::shared_ptr<const ChessRankEntry> best;
  for (const auto& [id, rank] : Live().ranks) {
    if (rank->Score <= score && (!best || rank->Score > best->Score)) best = rank;
  }
  return best;
}

std::shared_ptr<const ChessPeriodEntry> ChessConfig::GetPeriod(const generic::DateTime& time) const {
  std::shared_ptr<const ChessPeriodEntry> latest;
  for (const auto& [number, period] : Live().periods) {
    // Both ends count as inside, so at an instant shared by two periods the first one in the map's
    // order is returned.
    if (period->Start <= time && period->End >= time) return period;
    // Remembers the period that ends last in case no period holds the time. Comparing by End makes
    // the choice independent of the row order, except that of two periods ending together the
    // later one met is kept.
    if (!latest || period->End >= latest->End) latest = period;
  }
  // Past the last period the last one stays current; a table without periods has none to give.
  return latest;
}

}  // namespace orvik::config
