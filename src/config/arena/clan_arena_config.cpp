/*
 * Loads the clan arena's rounds, leagues, chests and cooldown prices, and finds the league that
 * fits a number of points. Configure fetches all four tables before it reads a row, then fills the
 * maps through Building(); the getters read through Live(). Disabled leagues are left out of the
 * map, so neither the id lookup nor the searches by points can return one.
 */
#include "config/arena/clan_arena_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// The pointer must already point to const, since deduction does not convert it. The id is copied
// first because the error message needs it after the entry may have been moved away.
template <class Map, class Entry>
void AddOnce(Map& map, std::shared_ptr<const Entry> entry) {
  const int32_t id = entry->ID;
  if (!map.emplace(id, std::move(entry)).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(id));
  }
}

int32_t RequiredConstant(const ConstantsConfigTable& table, const char* key) {
  const auto* values = table.Data();
  const std::string message = "The given key was not present in the dictionary: " + std::string(key);
  // A table without data fails in the same way as a table without the key.
  if (values == nullptr) throw std::out_of_range(message);
  const auto found = values->find(key);
  if (found == values->end()) throw std::out_of_range(message);
  return generic::parse::ToInt(found->second);
}

}  // namespace

generic::Steps ClanArenaConfig::Configure(bool, ConfigTables tables) {
  auto& data = Building();
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  const ConfigTable& rounds = GetTableOrThrowEx(tables, tables::ClanArenaRoundsConfigTable);
  const ConfigTable& leagues = GetTableOrThrowEx(tables, tables::ClanArenaLeaguesConfigTable);
  const ConfigTable& chests = GetTableOrThrowEx(tables, tables::ClanArenaChestsConfigTable);
  for (const CsvRow& row : rounds.Rows()) {
    AddOnce(data.rounds, ArenaRoundEntry::ParseFromTable(row, rounds.Header(), rounds.ValidHeader()));
  }
  for (const CsvRow& row : leagues.Rows()) {
    auto league = ArenaLeagueEntry::ParseFromTable(row, leagues.Header(), leagues.ValidHeader());
    // The flag is tested before the id, so a disabled league may share its id with an enabled one.
    // Rounds and chests are added whatever their flag, and there a repeated id always fails.
    if (league->IsEnabled) AddOnce(data.leagues, std::move(league));
  }
  for (const CsvRow& row : chests.Rows()) {
    AddOnce(data.chests, ArenaChestEntry::ParseFromTable(row, chests.Header(), chests.ValidHeader()));
  }
  data.cooldownResetPriceBase = RequiredConstant(constants, CooldownResetBaseKey);
  data.cooldownResetPriceFactor = RequiredConstant(constants, CooldownResetFactorKey);
  co_return;
}

std::shared_ptr<const ArenaRoundEntry> ClanArenaConfig::GetRoundEntry(int32_t id) const {
  const auto& rounds = Live().rounds;
  if (rounds.empty()) return nullptr;
  const auto found = rounds.find(id);
  // The map is ordered, so rbegin is the highest id. With rounds 1, 2 and 3, id 7 gives round 3,
  // and so does id 0.
  return found == rounds.end() ? rounds.rbegin()->second : found->second;
}

std::shared_ptr<const ArenaLeagueEntry> ClanArenaConfig::GetLeagueEntry(int32_t id) const {
  const auto found = Live().leagues.find(id);
  return found == Live().leagues.end() ? nullptr : found->second;
}

std::shared_ptr<const ArenaChestEntry> ClanArenaConfig::GetChestEntry(int32_t id) const {
  const auto found = Live().chests.find(id);
  return found == Live().chests.end() ? nullptr : found->second;
}

std::shared_ptr<const ArenaLeagueEntry> ClanArenaConfig::FindLeague(int64_t points) const {
  std::shared_ptr<const ArenaLeagueEntry> best;
  for (const auto& [id, league] : Live().leagues) {
    // With thresholds 0, 100 and 100 for ids 1, 2 and 3, 150 points give league 2: the strict
    // comparison keeps the first of equals. The result is null below the lowest threshold.
    if (league->PointsRequired <= points && (!best || league->PointsRequired > best->PointsRequired))
      best = league;
  }
  return best;
}

std::shared_ptr<const ArenaLeagueEntry> ClanArenaConfig::FindNextLeague(int64_t points) const {
  std::shared_ptr<const ArenaLeagueEntry> best;
  for (const auto& [id, league] : Live().leagues) {
    // A threshold just reached does not count as next: with 0, 100 and 300, 100 points give the
    // league at 300. From 300 points on the result is null.
    if (league->PointsRequired > points && (!best || league->PointsRequired < best->PointsRequired))
      best = league;
  }
  return best;
}

}  // namespace orvik::config
