// The gameplay multipliers that artifacts and clan science contribute, with the parameters of the
// map being played and the current level setting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/numbers/quad.h"

namespace orvik::config {
class IClickerLevel;
enum class AbilityType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

class IWorldMapEventEntry;
class MapParams;

// Every read combines the keyed contributions anew; a contributor replaces its own value by its key.
class IGameplayParams {
 public:
  virtual ~IGameplayParams() = default;

  // The world-map entry's id; 0 without an entry.
  virtual std::int32_t CustomLevelMapEntryID() const = 0;
  virtual float CustomLevelProgressTimer() const = 0;
  virtual void SetCustomLevelProgressTimer(float seconds) = 0;
  virtual void Reset() = 0;
  virtual generic::Quad BossHPMultiplier() const = 0;
  virtual const model::MapParams& MapParams() const = 0;
  virtual std::int32_t BossTimer() const = 0;
  virtual double PrimalMobProbability() const = 0;
  virtual double HeroesPriceMultiplier() const = 0;
  virtual double HeroPVPSurviveChance() const = 0;
  virtual double HeroesDisableTimersMultiplier() const = 0;
  virtual double ScienceUpgradeMultiplier() const = 0;
  virtual float AbilitiesCooldownModifier() const = 0;
  virtual double TreasureChestProbability() const = 0;
  virtual generic::Quad TreasureChestHPMultiplier() const = 0;
  virtual float GildMultiplier() const = 0;
  virtual std::int32_t StartingLevel() const = 0;
  virtual float GoldCritChance() const = 0;
  virtual std::int32_t MobCountReduction() const = 0;
  // The map's level count; 100000 when the map sets none.
  virtual std::int32_t MaxLevels() const = 0;
  virtual std::int32_t LevelsPerBoss() const = 0;
  virtual bool InfiniteFarmAllowed() const = 0;
  virtual const std::optional<std::vector<std::int32_t>>& OverrideNormalMobs() const = 0;
  virtual const std::optional<std::vector<std::int32_t>>& OverrideBosses() const = 0;
  virtual bool PrimalMobsEnabled() const = 0;
  virtual const std::optional<std::vector<std::int32_t>>& OverridePrimalMobs() const = 0;
  virtual bool ChestsEnabled() const = 0;
  virtual const std::optional<std::vector<std::int32_t>>& OverrideChests() const = 0;
  // The event being played; none in the main clicker and the fight modes.
  virtual const IWorldMapEventEntry* WorldMapEntry() const = 0;
  virtual std::int32_t CurrentLevelSetting() const = 0;
  // current less the mob count reduction, never below 1.
  virtual std::int32_t GetLevelReduction(std::int32_t current) const = 0;
  virtual std::int32_t MobsForNextLevel(bool applyLevelReduction) const = 0;

  virtual void SetAbilitiesCooldownsMultiplier(const std::string& key, float modifier) = 0;
  virtual void SetPrimalMobProbabilityModifier(const std::string& key, double value) = 0;
  virtual void SetBossTimerModifier(const std::string& key, std::int32_t value) = 0;
  virtual void SetBossHPReductionModifier(const std::string& key, double value,
                                          bool artifactOrScience = true) = 0;
  virtual void SetHeroesPriceReductionModifier(const std::string& key, double value) = 0;
  virtual void SetHeroPVPSurviveChanceModifier(const std::string& key, double value) = 0;
  virtual void SetHeroesDisableTimersModifier(const std::string& key, double value) = 0;
  virtual void SetScienceUpgradeModifier(const std::string& key, double value) = 0;
  virtual float GetAbilityDurationModifiers(config::AbilityType abilityType) const = 0;
  virtual void SetAbilityDurationModifier(const std::string& key, config::AbilityType type,
                                          float modifier) = 0;
  virtual void SetTreasureChestProbabilityModifier(const std::string& key, float value) = 0;
  virtual void SetTreasureChestHPModifier(const std::string& key, double value) = 0;
  virtual void SetGildMultiplierModifier(const std::string& key, float modifier) = 0;
  virtual void SetStartingLevelModifier(const std::string& key, std::int32_t level) = 0;
  virtual void SetGoldCritChanceModifier(const std::string& key, float value) = 0;
  virtual void SetLevelMobCountModifier(const std::string& key, std::int32_t value) = 0;
  // The entry may be none; without a level setting the current one is kept.
  virtual void SetMapParams(std::shared_ptr<const IWorldMapEventEntry> entry,
                            std::optional<std::int32_t> levelSetting) = 0;
};

// A level is a boss level every bossLevels levels; a step below 1 makes every level one.
bool IsBossLevel(std::int32_t level, std::int32_t bossLevels);

// The level object of a level number: a boss level with the boss timer where a boss stands (unless
// forceNormal), else a monster-count level of at least one mob.
std::unique_ptr<config::IClickerLevel> GetNewLevel(const IGameplayParams& params, std::int32_t levelNum,
                                                   bool applyLevelReduction, bool forceNormal);

}  // namespace orvik::model
