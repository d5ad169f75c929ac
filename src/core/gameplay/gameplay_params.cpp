/*
 * Holds the state of the map being played and adds config bases, fallbacks and floors to what
 * GameplayModifiers combines. Injection builds the map parameters from the global config; before
 * that, readers get defaults. SetMapParams then applies a map entry over them, and Reset rebuilds
 * them and drops the contributions.
 */
#include "core/gameplay/gameplay_params.h"

#include "config/constants/global_config.h"
#include "generic/enums/enums.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {

namespace {

constexpr std::int32_t kUnlimitedLevels = 100000;

}  // namespace

GameplayParams::GameplayParams() { ResetAbilityTables(); }

void GameplayParams::OnInjected() { _mapParams.emplace(GlobalConfig.Get()); }

// Gives every ability type an empty inner table, since operator[] inserts a missing one; stale
// keys go with the clear.
void GameplayParams::ResetAbilityTables() {
  _abilityDurationModifiers.clear();
  for (const config::AbilityType type : generic::EnumValues<config::AbilityType>()) {
    _abilityDurationModifiers[type];
  }
}

std::int32_t GameplayParams::CustomLevelMapEntryID() const {
  return _worldMapEntry != nullptr ? _worldMapEntry->ID() : 0;
}

// Contributors must write their modifiers again afterwards, because both the shared tables and the
// ability tables are emptied.
void GameplayParams::Reset() {
  _currentLevelSetting = 0;
  _customLevelProgressTimer = 0;
  _modifiers.Clear();
  ResetAbilityTables();
  _mapParams.emplace(GlobalConfig.Get());
}

const model::MapParams& GameplayParams::MapParams() const {
  return _mapParams.has_value() ? *_mapParams : _defaultMapParams;
}

std::int32_t GameplayParams::BossTimer() const {
  return _modifiers.BossTimer(GlobalConfig ? GlobalConfig->BossTimer() : 0);
}

double GameplayParams::PrimalMobProbability() const {
  return _modifiers.PrimalMobProbability(GlobalConfig ? GlobalConfig->PrimalMobProbability() : 0);
}

double GameplayParams::TreasureChestProbability() const {
  return _modifiers.TreasureChestProbability(GlobalConfig ? GlobalConfig->TreasureChestProbability() : 0);
}

// A map value below 1 stands for no limit: 0 gives 100000, while 30 stays 30.
std::int32_t GameplayParams::MaxLevels() const {
  const std::int32_t levels = MapParams().MaxLevels.Value();
  return levels >= 1 ? levels : kUnlimitedLevels;
}

// At least one remains: 10 with a reduction of 3 gives 7, and with 12 gives 1.
std::int32_t GameplayParams::GetLevelReduction(std::int32_t current) const {
  const std::int32_t reduced = current - MobCountReduction();
  return reduced > 1 ? reduced : 1;
}

std::int32_t GameplayParams::MobsForNextLevel(bool applyLevelReduction) const {
  const std::int32_t count = MapParams().MobsForNextLevel.Value();
  return applyLevelReduction ? GetLevelReduction(count) : count;
}

float GameplayParams::GetAbilityDurationModifiers(config::AbilityType abilityType) const {
  // A const method cannot use operator[], which would insert, so an unknown type is looked up and
  // answered with 0.
  const auto found = _abilityDurationModifiers.find(abilityType);
  if (found == _abilityDurationModifiers.end()) {
    return 0;
  }
  float total = 0;
  for (const auto& [key, value] : found->second) {
    total += value;
  }
  return total;
}

void GameplayParams::SetAbilityDurationModifier(const std::string& key, config::AbilityType type,
                                                float modifier) {
  _abilityDurationModifiers[type][key] = modifier;
}

void GameplayParams::SetMapParams(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                  std::optional<std::int32_t> levelSetting) {
  // An absent setting keeps the previous one. This runs before the check below, so the setting is
  // stored even when there are no map parameters yet.
  if (levelSetting.has_value()) {
    _currentLevelSetting = *levelSetting;
  }
  if (!_mapParams.has_value()) {
    return;
  }
  // The move empties the argument, so the lines below must read the member. A null entry is
  // allowed and sets the timer to 0.
  _worldMapEntry = std::move(entry);
  _mapParams->Set(_worldMapEntry.get());
  _customLevelProgressTimer = _worldMapEntry != nullptr ? _worldMapEntry->Timer() : 0;
}

}  // namespace orvik::core
