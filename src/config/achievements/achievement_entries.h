// The achievements, the badges some of them unlock, the stat chains that group them by progress
// measure, and the mirrors of achievements on the storefront.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct BadgeEntry;

// A goal on one progress measure and the reward for reaching it.
struct AchievementEntry : LocalizableConfigEntry {
  AchievementType Type = AchievementType::Undefined;
  generic::Quad Value;
  // The badge this achievement unlocks; set while the badges are read. The achievement owns it, so
  // the badge lives as long as anyone holds the achievement.
  std::shared_ptr<const BadgeEntry> Badge;
  AchievementRewardType RewardType = AchievementRewardType::Undefined;
  double RewardValue = 0;

  static std::shared_ptr<AchievementEntry> ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header,
                                                          std::span<const ColumnRule> validHeader);
};

using AchievementsById = std::map<int32_t, std::shared_ptr<AchievementEntry>>;

// A profile decoration that an achievement unlocks.
struct BadgeEntry : LocalizableConfigEntry {
  // The achievement that unlocks the badge; empty when the row names none that is kept. Held weakly,
  // since the achievement holds the badge.
  std::weak_ptr<const AchievementEntry> Achievement;

  // Links the badge and the achievement it names while the row is read, before anyone decides
  // whether the badge is enabled.
  static std::shared_ptr<BadgeEntry> ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                    std::span<const ColumnRule> validHeader,
                                                    const AchievementsById& achievements);
};

// The chain of achievements one progress measure walks through, lowest goal first.
struct StatAchievementEntry : BaseConfigEntry {
  int32_t ID = 0;
  std::vector<std::shared_ptr<const AchievementEntry>> Achievements;

  // "-" (or a list that does not parse) collects every achievement whose type is the stat's id;
  // otherwise the listed ones, unknown ids dropped.
  static std::shared_ptr<const StatAchievementEntry> ParseFromTable(const CsvRow& row,
                                                                    std::span<const std::string> header,
                                                                    std::span<const ColumnRule> validHeader,
                                                                    const AchievementsById& achievements);
};

// An achievement as the storefront's achievement list knows it.
struct SteamAchievementEntry : BaseConfigEntry {
  SteamAchievementEntry() = default;
  SteamAchievementEntry(int32_t id, std::string steamId, SteamAchievementType type, std::string stat,
                        int32_t overrideLimit)
      : ID(id),
        SteamID(std::move(steamId)),
        Type(type),
        Stat(std::move(stat)),
        OverrideLimit(overrideLimit) {}

  int32_t ID = 0;
  std::string SteamID;
  SteamAchievementType Type = SteamAchievementType::Undefined;
  std::string Stat;
  int32_t OverrideLimit = 0;

  static std::shared_ptr<const SteamAchievementEntry> ParseFromTable(const CsvRow& row,
                                                                     std::span<const std::string> header,
                                                                     std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
