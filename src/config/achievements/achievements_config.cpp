/*
 * Builds the achievements, stat chains and badges from their tables and answers lookups on them by
 * id. Configure writes through Building(), while the getters read through Live(). The order of
 * loading matters: achievements come first, because chains and badges are both resolved against
 * that map, and the map itself is moved into the data last. A missing table or an id kept twice
 * ends the load with an exception.
 */
#include "config/achievements/achievements_config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"
#include "config/enumerations/enum_rules.h"

namespace orvik::config {
namespace {

// Map and entry types are deduced apart, so a pointer to a mutable badge can go into a map of
// pointers to const. A repeated id throws instead of being dropped silently by emplace.
template <class Map, class Entry>
void Insert(Map& map, int32_t id, Entry entry) {
  if (!map.emplace(id, std::move(entry)).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(id));
  }
}

}  // namespace

generic::Steps AchievementsConfig::Configure(bool, ConfigTables tables) {
  achievements_detail::Data& data = Building();
  // Starts from empty maps, so ids left from an earlier load cannot collide with the ones read
  // now.
  data = {};
  const ConfigTable* achievementsTable = FindTable(tables, tables::AchievementsConfigTable);
  const ConfigTable* statsTable = FindTable(tables, tables::StatsAchievementsConfigTable);
  // Both tables are looked up before the check so that one message tells the state of both: with
  // only the stats missing it reads Achs=True, Stats=False.
  if (achievementsTable == nullptr || statsTable == nullptr) {
    throw std::runtime_error(std::string("[AchievementsConfig] No tables! Achs=") +
                             (achievementsTable != nullptr ? "True" : "False") +
                             ", Stats=" + (statsTable != nullptr ? "True" : "False"));
  }

  // Kept mutable until the badges are linked, then handed out as const.
  AchievementsById achievements;
  for (const CsvRow& row : achievementsTable->Rows()) {
    auto entry =
        AchievementEntry::ParseFromTable(row, achievementsTable->Header(), achievementsTable->ValidHeader());
    // Rows dropped here never reach Insert, so a disabled row may repeat the id of a kept one
    // without failing the load.
    if (!entry->IsEnabled || !AchievementTypeExtensions::IsDefined(entry->Type)) continue;
    // Read before the move: Insert takes the entry by value and its arguments may be evaluated in
    // any order, so entry->ID inside the call could meet an emptied pointer.
    const int32_t id = entry->ID;
    Insert(achievements, id, std::move(entry));
  }
  // Stats come before the badges, so chains see only the achievements kept above.
  for (const CsvRow& row : statsTable->Rows()) {
    auto stat = StatAchievementEntry::ParseFromTable(row, statsTable->Header(), statsTable->ValidHeader(),
                                                     achievements);
    const int32_t id = stat->ID;
    Insert(data.stats, id, std::move(stat));
  }

  const ConfigTable* badgesTable = FindTable(tables, tables::BadgesConfigTable);
  if (badgesTable == nullptr) throw std::runtime_error("[AchievementsConfig] Badges are not found");
  for (const CsvRow& row : badgesTable->Rows()) {
    auto badge =
        BadgeEntry::ParseFromTable(row, badgesTable->Header(), badgesTable->ValidHeader(), achievements);
    if (!badge->IsEnabled) continue;
    const int32_t id = badge->ID;
    Insert(data.badges, id, std::move(badge));
  }

  // The storefront mirrors are not read from their table: only its presence is required.
  if (FindTable(tables, tables::SteamAchievementsConfigTable) == nullptr)
    throw std::runtime_error("[AchievementsConfig] Steam Achievements are not found");

  // Ids are already unique, so emplace cannot refuse one. Moving the pointers hands over the same
  // objects, not copies, which the search in GetStatForAchievement relies on.
  for (auto& [id, achievement] : achievements) data.achievements.emplace(id, std::move(achievement));
  co_return;
}

std::shared_ptr<const StatAchievementEntry> AchievementsConfig::GetStat(int32_t id) const {
  return FindEntry(Live().stats, id);
}

std::shared_ptr<const AchievementEntry> AchievementsConfig::GetAchievement(int32_t id) const {
  return FindEntry(Live().achievements, id);
}

std::shared_ptr<const BadgeEntry> AchievementsConfig::GetBadge(int32_t id) const {
  return FindEntry(Live().badges, id);
}

std::shared_ptr<const StatAchievementEntry> AchievementsConfig::GetStatForAchievement(int32_t id) const {
  const auto achievement = GetAchievement(id);
  if (achievement == nullptr) return nullptr;
  // The chain itself is not searched in this case, and the result is null when no stat has that
  // id.
  if (AchievementTypeExtensions::IsSingleType(achievement->Type))
    return GetStat(static_cast<int32_t>(achievement->Type));
  for (const auto& [statId, stat] : Live().stats) {
    // Compares pointers, not ids, so the chain must hold the same object as the achievements map.
    // Stats are visited by ascending id, which decides between two chains that list it.
    if (std::ranges::find(stat->Achievements, achievement) != stat->Achievements.end()) return stat;
  }
  return nullptr;
}

std::shared_ptr<const SteamAchievementEntry> AchievementsConfig::GetSteamAchievement(int32_t id) const {
  return FindEntry(Live().steam, id);
}

std::vector<std::pair<std::shared_ptr<const AchievementEntry>, std::shared_ptr<const SteamAchievementEntry>>>
AchievementsConfig::GetAllSteamAchievements() const {
  std::vector<
      std::pair<std::shared_ptr<const AchievementEntry>, std::shared_ptr<const SteamAchievementEntry>>>
      all;
  for (const auto& [id, mirror] : Live().steam) all.emplace_back(GetAchievement(mirror->ID), mirror);
  return all;
}

}  // namespace orvik::config
