// The one store of the gameplay multipliers and of the parameters of the map being played.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "config/abilities/ability_entries.h"
#include "core/gameplay/gameplay_modifiers.h"
#include "framework/container/dependent.h"
#include "generic/collections/ordered_map.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/map_params.h"

namespace orvik::config {
class IGlobalConfig;
}  // namespace orvik::config

namespace orvik::core {

// The inline methods mostly forward to GameplayModifiers or MapParams, while those defined in the
// .cpp add a config base, a fallback or a floor. Modifier getters recombine their tables on every
// call, so contributors may write in any order and no refresh is needed.
class GameplayParams : public model::IGameplayParams, public framework::IDependent {
 public:
  // Tested before use by the getters that need a base value; while it is empty they start from 0
  // and still add the contributions.
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);

  GameplayParams();
  // Map parameters need the config, so they are built here and not in the constructor. An entry
  // given to SetMapParams before they exist is dropped.
  void OnInjected() override;

  // Returns 0 when no map entry is set.
  std::int32_t CustomLevelMapEntryID() const override;
  // This class only stores the timer and does not count it down; a caller that advances it writes
  // the new value back through the setter.
  float CustomLevelProgressTimer() const override { return _customLevelProgressTimer; }
  void SetCustomLevelProgressTimer(float seconds) override { _customLevelProgressTimer = seconds; }
  void Reset() override;
  generic::Quad BossHPMultiplier() const override { return _modifiers.BossHPMultiplier(); }
  // The reference points into this object. Reset and SetMapParams change what it refers to, so
  // read it again after either call.
  const model::MapParams& MapParams() const override;
  std::int32_t BossTimer() const override;
  double PrimalMobProbability() const override;
  double HeroesPriceMultiplier() const override { return _modifiers.HeroesPriceMultiplier(); }
  double HeroPVPSurviveChance() const override { return _modifiers.HeroPVPSurviveChance(); }
  double HeroesDisableTimersMultiplier() const override { return _modifiers.HeroesDisableTimersMultiplier(); }
  double ScienceUpgradeMultiplier() const override { return _modifiers.ScienceUpgradeMultiplier(); }
  float AbilitiesCooldownModifier() const override { return _modifiers.AbilitiesCooldownModifier(); }
  double TreasureChestProbability() const override;
  generic::Quad TreasureChestHPMultiplier() const override { return _modifiers.TreasureChestHPMultiplier(); }
  float GildMultiplier() const override { return _modifiers.GildMultiplier(); }
  std::int32_t StartingLevel() const override { return _modifiers.StartingLevel(); }
  float GoldCritChance() const override { return _modifiers.GoldCritChance(); }
  std::int32_t MobCountReduction() const override { return _modifiers.MobCountReduction(); }
  std::int32_t MaxLevels() const override;
  // Passed on as the map gives it, without the replacement of low values that MaxLevels makes.
  std::int32_t LevelsPerBoss() const override { return MapParams().LevelsPerBoss.Value(); }
  bool InfiniteFarmAllowed() const override { return MapParams().InfiniteFarmAllowed.Value(); }
  // The optional tells a map with no list of its own from one whose list is empty, so test it
  // before reading the vector. The same holds for the other override lists.
  const std::optional<std::vector<std::int32_t>>& OverrideNormalMobs() const override {
    return MapParams().NormalMobs.Value();
  }
  const std::optional<std::vector<std::int32_t>>& OverrideBosses() const override {
    return MapParams().Bosses.Value();
  }
  bool PrimalMobsEnabled() const override { return MapParams().PrimalMobsEnabled.Value(); }
  const std::optional<std::vector<std::int32_t>>& OverridePrimalMobs() const override {
    return MapParams().PrimalMobs.Value();
  }
  bool ChestsEnabled() const override { return MapParams().ChestsEnabled.Value(); }
  const std::optional<std::vector<std::int32_t>>& OverrideChests() const override {
    return MapParams().Chests.Value();
  }
  // The pointer does not own the entry: SetMapParams may release it when another entry takes its
  // place. Use SharedWorldMapEntry to keep it longer.
  const model::IWorldMapEventEntry* WorldMapEntry() const override { return _worldMapEntry.get(); }
  // The same entry, shared, for callers that enter the custom game again with it.
  std::shared_ptr<const model::IWorldMapEventEntry> SharedWorldMapEntry() const { return _worldMapEntry; }
  std::int32_t CurrentLevelSetting() const override { return _currentLevelSetting; }
  std::int32_t GetLevelReduction(std::int32_t current) const override;
  // The reduction is applied on request only; without it the map's count comes back with no floor
  // of 1.
  std::int32_t MobsForNextLevel(bool applyLevelReduction) const override;

  void SetAbilitiesCooldownsMultiplier(const std::string& key, float modifier) override {
    _modifiers.SetAbilitiesCooldownsMultiplier(key, modifier);
  }
  void SetPrimalMobProbabilityModifier(const std::string& key, double value) override {
    _modifiers.SetPrimalMobProbabilityModifier(key, value);
  }
  void SetBossTimerModifier(const std::string& key, std::int32_t value) override {
    _modifiers.SetBossTimerModifier(key, value);
  }
  // A default argument follows the static type of the call, so a call through this class uses the
  // value written here. The flag is then passed on explicitly, which leaves the default in
  // GameplayModifiers out of play.
  void SetBossHPReductionModifier(const std::string& key, double value,
                                  bool artifactOrScience = true) override {
    _modifiers.SetBossHPReductionModifier(key, value, artifactOrScience);
  }
  void SetHeroesPriceReductionModifier(const std::string& key, double value) override {
    _modifiers.SetHeroesPriceReductionModifier(key, value);
  }
  void SetHeroPVPSurviveChanceModifier(const std::string& key, double value) override {
    _modifiers.SetHeroPVPSurviveChanceModifier(key, value);
  }
  void SetHeroesDisableTimersModifier(const std::string& key, double value) override {
    _modifiers.SetHeroesDisableTimersModifier(key, value);
  }
  void SetScienceUpgradeModifier(const std::string& key, double value) override {
    _modifiers.SetScienceUpgradeModifier(key, value);
  }
  // Adds up the contributions for one ability type; 0 when there are none.
  float GetAbilityDurationModifiers(config::AbilityType abilityType) const override;
  // The same key may contribute to several ability types, and writing it again for one type
  // replaces that type's value only.
  void SetAbilityDurationModifier(const std::string& key, config::AbilityType type, float modifier) override;
  void SetTreasureChestProbabilityModifier(const std::string& key, float value) override {
    _modifiers.SetTreasureChestProbabilityModifier(key, value);
  }
  void SetTreasureChestHPModifier(const std::string& key, double value) override {
    _modifiers.SetTreasureChestHPModifier(key, value);
  }
  void SetGildMultiplierModifier(const std::string& key, float modifier) override {
    _modifiers.SetGildMultiplierModifier(key, modifier);
  }
  void SetStartingLevelModifier(const std::string& key, std::int32_t level) override {
    _modifiers.SetStartingLevelModifier(key, level);
  }
  void SetGoldCritChanceModifier(const std::string& key, float value) override {
    _modifiers.SetGoldCritChanceModifier(key, value);
  }
  void SetLevelMobCountModifier(const std::string& key, std::int32_t value) override {
    _modifiers.SetLevelMobCountModifier(key, value);
  }
  // Passing no level setting keeps the current one; passing a null entry clears the map entry and
  // its timer.
  void SetMapParams(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                    std::optional<std::int32_t> levelSetting) override;

 private:
  void ResetAbilityTables();

  // Keyed contributions live here, except those to ability durations, which need a table for each
  // ability type.
  GameplayModifiers _modifiers;
  std::map<config::AbilityType, generic::OrderedMap<std::string, float>> _abilityDurationModifiers;
  // Empty until the config is injected or Reset runs; meanwhile MapParams() answers with the
  // defaults below.
  std::optional<model::MapParams> _mapParams;
  // Read before injection, and by the obstacle previews: the defaults of a map without a config.
  model::MapParams _defaultMapParams;
  // Shared ownership keeps the entry alive after SetMapParams hands its raw pointer to the map
  // parameters.
  std::shared_ptr<const model::IWorldMapEventEntry> _worldMapEntry;
  // Set through SetMapParams when a value is given, and back to 0 on Reset.
  std::int32_t _currentLevelSetting = 0;
  float _customLevelProgressTimer = 0;
};

}  // namespace orvik::core
