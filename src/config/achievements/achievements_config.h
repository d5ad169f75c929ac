// The achievements with their stat chains and badges, as the achievements screens and the clan
// player profile read them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "config/achievements/achievement_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IAchievementsConfig {
 public:
  virtual ~IAchievementsConfig() = default;
  // Each null for an unknown id.
  virtual std::shared_ptr<const StatAchievementEntry> GetStat(int32_t id) const = 0;
  virtual std::shared_ptr<const AchievementEntry> GetAchievement(int32_t id) const = 0;
  virtual std::shared_ptr<const BadgeEntry> GetBadge(int32_t id) const = 0;
  // The chain the achievement belongs to: for a type with one chain, the stat of the type's number;
  // otherwise the first stat whose chain lists the achievement.
  virtual std::shared_ptr<const StatAchievementEntry> GetStatForAchievement(int32_t id) const = 0;
  virtual std::shared_ptr<const SteamAchievementEntry> GetSteamAchievement(int32_t id) const = 0;
  // For each storefront mirror, the achievement it mirrors (null when unknown) and the mirror.
  virtual std::vector<
      std::pair<std::shared_ptr<const AchievementEntry>, std::shared_ptr<const SteamAchievementEntry>>>
  GetAllSteamAchievements() const = 0;
  // The enabled achievements of defined types, lowest id first.
  virtual const std::map<int32_t, std::shared_ptr<const AchievementEntry>>& Achievements() const = 0;
};

namespace achievements_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const AchievementEntry>> achievements;
  std::map<int32_t, std::shared_ptr<const SteamAchievementEntry>> steam;
  std::map<int32_t, std::shared_ptr<const StatAchievementEntry>> stats;
  std::map<int32_t, std::shared_ptr<const BadgeEntry>> badges;
};
}  // namespace achievements_detail

class AchievementsConfig final : public StagedConfigurable<achievements_detail::Data>,
                                 public IAchievementsConfig {
 public:
  // Fails without the achievements, stats, badges or storefront table, or on an id kept twice.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const StatAchievementEntry> GetStat(int32_t id) const override;
  std::shared_ptr<const AchievementEntry> GetAchievement(int32_t id) const override;
  std::shared_ptr<const BadgeEntry> GetBadge(int32_t id) const override;
  std::shared_ptr<const StatAchievementEntry> GetStatForAchievement(int32_t id) const override;
  std::shared_ptr<const SteamAchievementEntry> GetSteamAchievement(int32_t id) const override;
  std::vector<
      std::pair<std::shared_ptr<const AchievementEntry>, std::shared_ptr<const SteamAchievementEntry>>>
  GetAllSteamAchievements() const override;
  const std::map<int32_t, std::shared_ptr<const AchievementEntry>>& Achievements() const override {
    return Live().achievements;
  }
};

}  // namespace orvik::config
