/*
 * Four parsers build achievements, badges, statistic groups and Steam achievements from table
 * rows. Achievements must be parsed first, because the badge and statistic parsers take a map of
 * them by id and link to its entries. A badge also writes itself back into its achievement, which
 * is why achievements are returned as mutable pointers. The Steam parser stands alone.
 */
#include "config/achievements/achievement_entries.h"

#include <algorithm>

#include "generic/text/parsing.h"

namespace orvik::config {

std::shared_ptr<AchievementEntry> AchievementEntry::ParseFromTable(const CsvRow& row,
                                                                   std::span<const std::string> header,
                                                                   std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<AchievementEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // The shared columns are tried first; a cell taken there needs no further matching.
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "type") {
      // Kept as written: the config decides which types it keeps.
      entry->Type = static_cast<AchievementType>(generic::parse::ToInt(cell));
    } else if (column == "value") {
      entry->Value = generic::Quad::Parse(cell);
    } else if (column == "rewardtype") {
      entry->RewardType = static_cast<AchievementRewardType>(generic::parse::ToInt(cell));
    } else if (column == "rewardvalue") {
      entry->RewardValue = generic::parse::ToDouble(cell);
    }
  });
  return entry;
}

std::shared_ptr<BadgeEntry> BadgeEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                       std::span<const ColumnRule> validHeader,
                                                       const AchievementsById& achievements) {
  auto entry = std::make_shared<BadgeEntry>();
  int32_t achievementId = 0;
  // Tells a row without the column apart from one that names id 0.
  bool namesAchievement = false;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "achievementid") {
      achievementId = generic::parse::ToInt(cell);
      namesAchievement = true;
    }
  });
  // Linking waits until the whole row is read. An unknown id is not an error: the badge is still
  // returned, only without an achievement.
  if (namesAchievement) {
    if (const auto found = achievements.find(achievementId); found != achievements.end()) {
      entry->Achievement = found->second;
      // Closes the link in both directions; if two badges name one achievement, the later one
      // stays in this field.
      found->second->Badge = entry;
    }
  }
  return entry;
}

std::shared_ptr<const StatAchievementEntry> StatAchievementEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader,
    const AchievementsById& achievements) {
  auto entry = std::make_shared<StatAchievementEntry>();
  // Stays unset when the column is absent or holds "-", which selects the match by type below.
  std::optional<std::vector<int32_t>> listed;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = generic::parse::ToInt(cell);
    } else if (column == "achievements" && cell != "-") {
      listed = generic::try_parse::ToIntList(cell, ',');
    }
  });
  if (listed) {
    // Ids missing from the map are skipped, so the group can be shorter than the list.
    for (int32_t id : *listed) {
      if (const auto found = achievements.find(id); found != achievements.end())
        entry->Achievements.push_back(found->second);
    }
  } else {
    for (const auto& [id, achievement] : achievements) {
      // Here the row's id doubles as an achievement type number: a row with id 4 gathers the
      // achievements whose type is 4.
      if (static_cast<int32_t>(achievement->Type) == entry->ID) entry->Achievements.push_back(achievement);
    }
  }
  // Orders the group from the lowest value to the highest. Equal values keep the order in which
  // they were gathered, so values 100, 10, 10 become 10, 10, 100 with the two tens unswapped.
  std::ranges::stable_sort(entry->Achievements,
                           [](const auto& a, const auto& b) { return a->Value < b->Value; });
  return entry;
}

std::shared_ptr<const SteamAchievementEntry> SteamAchievementEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<SteamAchievementEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = generic::parse::ToInt(cell);
    } else if (column == "steamid") {
      entry->SteamID = cell;
    } else if (column == "type") {
      entry->Type = generic::parse::ToEnumFromInt<SteamAchievementType>(cell);
    } else if (column == "stat") {
      entry->Stat = cell;
    } else if (column == "overridelimit") {
      // An empty cell is allowed and means 0, so it never reaches the integer parser.
      entry->OverrideLimit = cell.empty() ? 0 : generic::parse::ToInt(cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
