/*
 * Turns an artifact's config entry and level into an effect object that writes one keyed value
 * into the clicker stats, the gameplay parameters or the loot stats, and can take it back.
 * GetEffect looks up the entry, Make picks the effect class and works out the value, and the
 * container then builds up the finished object. That last step has to come before Apply, Remove or
 * ToggleEffectIfIdle, which use services the constructors do not receive. The value is fixed at
 * construction, so a new level needs a new effect.
 */
#include "core/artifacts/artifact_effects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include "config/artifacts/artifacts_config.h"
#include "framework/container/factory_container.h"
#include "model/gameplay/gameplay_params.h"
#include "model/stats/loot_stats.h"

namespace orvik::core {

using config::AbilityType;
using config::Element;
using config::StatType;
using generic::Quad;
using model::IGameplayParams;
using model::ILootStats;
using model::ModifierType;
using model::StatsModifier;

// The key joins artifact id and effect name, as in artifact_7_CritChanceIncreaseEffect, so two
// artifacts with the same effect stay apart. The level is not part of it: effects of one artifact
// at different levels share a key.
BaseEffect::BaseEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className)
    : _artifactId(artifactId), _type(type), _key(fmt::format("artifact_{}_{}", artifactId, className)) {}

StatModifierEffect::StatModifierEffect(std::int32_t artifactId, ArtifactEffectType type,
                                       std::string_view className, StatsModifier modifier)
    : BaseEffect(artifactId, type, className), _modifier(modifier) {}

void StatModifierEffect::Apply() {
  ClickerStats->SetModifier(Key(), _modifier.Target, _modifier.Type, _modifier.Value, _modifier.Element);
}

void StatModifierEffect::Remove() { ClickerStats->RemoveModifier(Key()); }

IdleStatModifierEffect::IdleStatModifierEffect(std::int32_t artifactId, ArtifactEffectType type,
                                               std::string_view className, StatsModifier modifier,
                                               float thresholdSeconds)
    : BaseEffect(artifactId, type, className), _modifier(modifier), _threshold(thresholdSeconds) {}

void IdleStatModifierEffect::Remove() {
  ClickerStats->RemoveModifier(Key());
  // Without this reset the next ToggleEffectIfIdle past the threshold would take the modifier for
  // present and not write it again.
  _active = false;
}

// Meant to be called repeatedly with the current idle time; _active limits the writes to the
// moments the threshold is crossed. Idle time equal to the threshold already counts as idle.
void IdleStatModifierEffect::ToggleEffectIfIdle(float timeIdle) {
  if (timeIdle >= _threshold && !_active) {
    ClickerStats->SetModifier(Key(), _modifier.Target, _modifier.Type, _modifier.Value, _modifier.Element);
    _active = true;
  } else if (timeIdle < _threshold && _active) {
    ClickerStats->RemoveModifier(Key());
    _active = false;
  }
}

GameplayParamEffect::GameplayParamEffect(std::int32_t artifactId, ArtifactEffectType type,
                                         std::string_view className, Setter set, double value, double neutral,
                                         bool heroStats)
    : BaseEffect(artifactId, type, className),
      _set(std::move(set)),
      _value(value),
      _neutral(neutral),
      _heroStats(heroStats) {}

void GameplayParamEffect::Apply() { _set(*GameplayParams, Key(), _value); }

// The entry is overwritten with _neutral under the same key, not deleted. Make leaves that at 0
// unless it passes another value, as the boss HP effect passes 1.
void GameplayParamEffect::Remove() { _set(*GameplayParams, Key(), _neutral); }

LootStatsEffect::LootStatsEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className,
                                 Setter set, double value)
    : BaseEffect(artifactId, type, className), _set(std::move(set)), _value(value) {}

void LootStatsEffect::Apply() { _set(*LootStats, Key(), _value); }

void LootStatsEffect::Remove() { _set(*LootStats, Key(), 0); }

// Sums a percentage per level that drops by one point after every ten levels, but never below half
// its starting size. A base of 0.05 at level 25 gives ten levels of 5, ten of 4 and five of 3,
// which is 105, returned as 1.05. From level 31 on, each level adds 2.5, since 5 - 3 = 2 is under
// the floor. A level of zero or less returns 0.
double GetDiminishingEffectValue(double basePercentageValue, std::int32_t level) {
  const double perLevel = basePercentageValue * 100;
  // Half of a negative value is the larger of the two, so min and max keep the bounds in order;
  // std::clamp is undefined when low exceeds high. A negative base therefore stays at its full
  // size on every level.
  const double low = std::min(perLevel * 0.5, perLevel);
  const double high = std::max(perLevel * 0.5, perLevel);
  double sum = 0;
  for (std::int32_t i = 1; i <= level; ++i) {
    // The division is between integers and already drops the remainder, so levels 1 to 10 subtract
    // 0 and levels 11 to 20 subtract 1.
    sum += std::clamp(perLevel - std::floor((i - 1) / 10), low, high);
  }
  return sum / 100;
}

namespace {

// A double cast to an int that stops at the int's ends instead of being undefined there.
std::int32_t SaturatingInt(double value) {
  // NaN fails both comparisons below and would otherwise reach the cast, which is undefined for
  // it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// L x trunc(v) in 32-bit arithmetic, which wraps.
std::int32_t LevelTimesWhole(std::int32_t level, double v) {
  // The fraction is cut before multiplying, so level 10 with 1.9 gives 10, not 19. The product is
  // taken unsigned because signed overflow is undefined; negative values still come out right, as
  // 3 times -2 gives -6.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(level) *
                                   static_cast<std::uint32_t>(SaturatingInt(std::trunc(v))));
}

StatsModifier Modifier(StatType stat, ModifierType type, Quad value, Element element = Element::Neutral) {
  return StatsModifier{value, stat, element, type};
}

using GameplaySetter = GameplayParamEffect::Setter;

// Wraps a member function pointer in the common Setter signature, so that one effect class can
// serve many parameters. The two variants below also narrow the stored double to the type their
// setter takes.
GameplaySetter Gameplay(void (IGameplayParams::*set)(const std::string&, double)) {
  return [set](IGameplayParams& params, const std::string& key, double value) { (params.*set)(key, value); };
}

GameplaySetter GameplayFloat(void (IGameplayParams::*set)(const std::string&, float)) {
  return [set](IGameplayParams& params, const std::string& key, double value) {
    (params.*set)(key, static_cast<float>(value));
  };
}

// The cast is undefined outside the int range, so callers must pass a value that already fits.
// Make does so by going through SaturatingInt or LevelTimesWhole first.
GameplaySetter GameplayInt(void (IGameplayParams::*set)(const std::string&, std::int32_t)) {
  return [set](IGameplayParams& params, const std::string& key, double value) {
    (params.*set)(key, static_cast<std::int32_t>(value));
  };
}

}  // namespace

std::shared_ptr<BaseEffect> ArtifactEffectsFactory::Make(const config::ArtifactEntry& entry,
                                                         std::int32_t level) {
  const std::int32_t id = entry.ID;
  const ArtifactEffectType type = entry.EffectType;
  const double v = entry.EffectValue;
  const double times = v * level;                                              // the double rows
  // Both factors are narrowed before the product, so the result can differ in its last digits from
  // times narrowed afterwards. The two are not interchangeable if values must stay the same.
  const float timesFloat = static_cast<float>(level) * static_cast<float>(v);  // the float rows
  auto stat = [&](std::string_view name, StatsModifier modifier) {
    return std::make_shared<StatModifierEffect>(id, type, name, modifier);
  };
  auto gameplay = [&](std::string_view name, GameplaySetter set, double value, double neutral = 0) {
    return std::make_shared<GameplayParamEffect>(id, type, name, std::move(set), value, neutral);
  };
  switch (type) {
    // Here the whole product is truncated: 1.5 at level 3 gives 4, where LevelTimesWhole would
    // give 3.
    case ArtifactEffectType::BossTimerIncrease:
      return gameplay("BossTimerIncreaseEffect", GameplayInt(&IGameplayParams::SetBossTimerModifier),
                      SaturatingInt(times));
    // The parameter is the share of HP that remains: 0.02 at level 10 gives 0.8. Its neutral value
    // is therefore 1, not the default 0.
    case ArtifactEffectType::BossHPDecrease:
      return gameplay(
          "BossHPDecreaseEffect",
          [](IGameplayParams& params, const std::string& key, double value) {
            params.SetBossHPReductionModifier(key, value, true);
          },
          1 - times, 1);
    case ArtifactEffectType::HeroSoulsDropIncrease:
      return stat("HeroSoulsDropIncreaseEffect",
                  Modifier(StatType::HeroSoulsMultiplier, ModifierType::Additive, Quad(times)));
    // The setter takes a double, but the value is worked out in single precision and then widened.
    case ArtifactEffectType::PrimalMobProbabilityIncrease:
      return gameplay("PrimalMobProbabilityIncreaseEffect",
                      Gameplay(&IGameplayParams::SetPrimalMobProbabilityModifier), timesFloat);
    case ArtifactEffectType::ElementalDPSMultiplier: {
      // Copied so that the setter, which outlives this call, does not hold on to the entry
      // reference. The ability duration case does the same with its ability type.
      const Element element = entry.Element;
      return std::make_shared<LootStatsEffect>(
          id, type, "DPSMultiplierEffect",
          [element](ILootStats& stats, const std::string& key, double value) {
            stats.SetDPSMultiplier(key, element, value);
          },
          times);
    }
    case ArtifactEffectType::CritChanceIncrease:
      return stat("CritChanceIncreaseEffect",
                  Modifier(StatType::CritChance, ModifierType::Additive, Quad(times)));
    case ArtifactEffectType::AbilitiesCooldownReduction:
      return gameplay("AbilitiesCooldownReductionEffect",
                      GameplayFloat(&IGameplayParams::SetAbilitiesCooldownsMultiplier), 1.0f - timesFloat);
    // Multiplicative bonuses are stored as a gain, so 1 is added to get the factor: 0.2 at level 5
    // doubles the damage. Additive cases pass the product as it is.
    case ArtifactEffectType::ClickDamageMultiplier:
      return stat("ClickDamageMultiplierEffect",
                  Modifier(StatType::ClickDamage, ModifierType::Multiplicative, Quad(times + 1)));
    case ArtifactEffectType::AbilityDurationIncrease: {
      const AbilityType ability = entry.AbilityType;
      return gameplay(
          "AbilityDurationIncreaseEffect",
          [ability](IGameplayParams& params, const std::string& key, double value) {
            params.SetAbilityDurationModifier(key, ability, static_cast<float>(value));
          },
          times);
    }
    // The only case with diminishing growth: 0.05 at level 25 gives a factor of 2.05 after 60 idle
    // seconds, where a linear product would give 2.25.
    case ArtifactEffectType::DPSBonusWhileIdle:
      return std::make_shared<IdleStatModifierEffect>(id, type, "DPSBonusWhileIdleEffect",
                                                      Modifier(StatType::DPS, ModifierType::Multiplicative,
                                                               Quad(GetDiminishingEffectValue(v, level) + 1)),
                                                      60.f);
    case ArtifactEffectType::GoldBonusWhileIdle:
      return std::make_shared<IdleStatModifierEffect>(
          id, type, "GoldBonusWhileIdleEffect",
          Modifier(StatType::GoldMultiplier, ModifierType::Multiplicative, Quad(times + 1)), 5.f);
    case ArtifactEffectType::TreasureChestProbabilityIncrease:
      return gameplay("TreasureChestProbabilityIncreaseEffect",
                      GameplayFloat(&IGameplayParams::SetTreasureChestProbabilityModifier), timesFloat);
    case ArtifactEffectType::TreasureChestHPIncrease:
      return gameplay("TreasureChestHPIncrease", Gameplay(&IGameplayParams::SetTreasureChestHPModifier),
                      times);
    // Built directly because the gameplay helper has no way to pass the last argument, the hero
    // stats flag.
    case ArtifactEffectType::GildMultiplierIncrease:
      return std::make_shared<GameplayParamEffect>(id, type, "GildMultiplierIncreaseEffect",
                                                   GameplayFloat(&IGameplayParams::SetGildMultiplierModifier),
                                                   timesFloat, 0, true);
    case ArtifactEffectType::StartingLevelIncrease:
      return gameplay("StartingLevelModifierEffect", GameplayInt(&IGameplayParams::SetStartingLevelModifier),
                      LevelTimesWhole(level, v));
    case ArtifactEffectType::CritMultiplierIncrease:
      return stat("CritMultiplierIncreaseEffect",
                  Modifier(StatType::CritMultiplier, ModifierType::Multiplicative, Quad(times + 1)));
    case ArtifactEffectType::PVPHpMultiplierIncrease:
      return std::make_shared<LootStatsEffect>(
          id, type, "PVPHpMultiplierArtifactEffect",
          [](ILootStats& stats, const std::string& key, double value) {
            stats.SetPVPHPMultiplier(key, value);
          },
          times);
    case ArtifactEffectType::PVPDamageMultiplierIncrease:
      return stat("PVPDamageMultiplierArtifactEffect",
                  Modifier(StatType::PVPMultiplier, ModifierType::Multiplicative, Quad(times + 1)));
    case ArtifactEffectType::CritResistanceIncrease:
      return std::make_shared<InertEffect>(id, type, "CritResistanceArtifactEffect");
    case ArtifactEffectType::HeroesPriceReduction:
      return gameplay("HeroesPriceReductionArtifactEffect",
                      Gameplay(&IGameplayParams::SetHeroesPriceReductionModifier), times);
    case ArtifactEffectType::GoldCritChance:
      return gameplay("GoldCritChanceArtifactEffect",
                      GameplayFloat(&IGameplayParams::SetGoldCritChanceModifier), timesFloat);
    case ArtifactEffectType::RestartGoldIncrease:
      return std::make_shared<InertEffect>(id, type, "RestartGoldIncreaseArtifactEffect");
    case ArtifactEffectType::GoldIncomeIncrease:
      return stat("GoldIncomeIncreaseArtifactEffect",
                  Modifier(StatType::GoldMultiplier, ModifierType::Multiplicative, Quad(times + 1)));
    case ArtifactEffectType::LevelMobCountReduction:
      return gameplay("LevelMobCountReductionArtifactEffect",
                      GameplayInt(&IGameplayParams::SetLevelMobCountModifier), LevelTimesWhole(level, v));
    case ArtifactEffectType::ClickDamageAdditive:
      return stat("ClickDamageAdditiveEffect",
                  Modifier(StatType::ClickDamage, ModifierType::Additive,
                           Quad(static_cast<double>(LevelTimesWhole(level, v)))));
    case ArtifactEffectType::DPSToDPCConversion:
      return stat("DPSToDPCConversionEffect",
                  Modifier(StatType::ClickDamage, ModifierType::ConversionDPS2DPC, Quad(times)));
    // The element must be handed over here, since Modifier falls back to Neutral without it.
    case ArtifactEffectType::ElementalDPSAdditive:
      return stat("ElementalDPSAdditiveEffect",
                  Modifier(StatType::DPS, ModifierType::Additive, Quad(times), entry.Element));
    case ArtifactEffectType::ElementalDPSConversion:
      return stat(
          "ElementalDPSConversionEffect",
          Modifier(StatType::DPS, ModifierType::ConversionNeutral2Element, Quad(times), entry.Element));
    case ArtifactEffectType::Quest:
      return std::make_shared<InertEffect>(id, type, "QuestEffect");
    // Unlike the other multiplicative cases, no 1 is added, so the product itself is the factor: 3
    // at level 2 gives 6.
    case ArtifactEffectType::ExclusiveDPSMultiplier:
      return stat("ExclusiveDPSMultiplierEffect",
                  Modifier(StatType::DPS, ModifierType::Multiplicative, Quad(times)));
    default:
      return nullptr;
  }
}

// Callers must expect null: it comes back when there is no config, no entry for the id, or no case
// in Make for the entry's type. Each successful call makes a new object and does not apply it.
std::shared_ptr<model::IArtifactEffect> ArtifactEffectsFactory::GetEffect(std::int32_t artifactId,
                                                                          std::int32_t artifactLevel) {
  auto entry = ArtifactsConfig ? ArtifactsConfig->GetArtifactEntry(artifactId) : nullptr;
  if (!entry) return nullptr;
  std::shared_ptr<BaseEffect> effect = Make(*entry, artifactLevel);
  if (effect && FactoryContainer) FactoryContainer->BuildUpDependent(*effect);
  return effect;
}

}  // namespace orvik::core
