// The effects of artifacts: each writes one named modifier, keyed by artifact and effect, into the stat
// engine, the loot stats or the gameplay parameters, and the factory that makes the effect of a level.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/artifacts/artifact_entries.h"
#include "framework/container/dependent.h"
#include "generic/numbers/quad.h"
#include "model/artifacts/artifact_effect.h"
#include "model/stats/clicker_stats.h"

namespace orvik::config {
class IArtifactsConfig;
}

namespace orvik::framework {
class IFactoryContainer;
}

namespace orvik::model {
class IGameplayParams;
class ILootStats;
}  // namespace orvik::model

namespace orvik::core {

using config::ArtifactEffectType;

// What every effect shares: its type and its key "artifact_{id}_{class}".
class BaseEffect : public model::IArtifactEffect, public framework::IDependent {
 public:
  BaseEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className);

  ArtifactEffectType Type() const override { return _type; }
  std::string Key() const override { return _key; }
  bool IsIdle() const override { return false; }
  bool NeedRecalculateHeroStats() const override { return false; }
  std::int32_t ArtifactId() const { return _artifactId; }

 private:
  std::int32_t _artifactId;
  ArtifactEffectType _type;
  std::string _key;
};

// An effect without a bonus: quest artifacts and those whose rule lives elsewhere.
class InertEffect final : public BaseEffect {
 public:
  using BaseEffect::BaseEffect;
  void Apply() override {}
  void Remove() override {}
};

// One stat modifier, set on apply and removed on removal.
class StatModifierEffect final : public BaseEffect {
 public:
  DEPENDENCY(model::IClickerStats, ClickerStats);

  StatModifierEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className,
                     model::StatsModifier modifier);
  void Apply() override;
  void Remove() override;
  const model::StatsModifier& Modifier() const { return _modifier; }

 private:
  model::StatsModifier _modifier;
};

// A stat modifier that is on only while the player has not tapped for a while.
class IdleStatModifierEffect final : public BaseEffect, public model::IIdleArtifactEffect {
 public:
  DEPENDENCY(model::IClickerStats, ClickerStats);

  IdleStatModifierEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className,
                         model::StatsModifier modifier, float thresholdSeconds);
  bool IsIdle() const override { return true; }
  // Nothing until the idle time crosses the threshold.
  void Apply() override {}
  void Remove() override;
  void ToggleEffectIfIdle(float timeIdle) override;
  bool Active() const { return _active; }
  const model::StatsModifier& Modifier() const { return _modifier; }

 private:
  model::StatsModifier _modifier;
  float _threshold;
  bool _active = false;
};

// A value written into one table of the gameplay parameters; removal writes the table's neutral value.
class GameplayParamEffect final : public BaseEffect {
 public:
  using Setter = std::function<void(model::IGameplayParams&, const std::string&, double)>;
  DEPENDENCY(model::IGameplayParams, GameplayParams);

  GameplayParamEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className,
                      Setter set, double value, double neutral, bool heroStats = false);
  bool NeedRecalculateHeroStats() const override { return _heroStats; }
  void Apply() override;
  void Remove() override;
  double Value() const { return _value; }

 private:
  Setter _set;
  double _value;
  double _neutral;
  bool _heroStats;
};

// A multiplier registered with the loot stats; removal registers 0.
class LootStatsEffect final : public BaseEffect {
 public:
  using Setter = std::function<void(model::ILootStats&, const std::string&, double)>;
  DEPENDENCY(model::ILootStats, LootStats);

  LootStatsEffect(std::int32_t artifactId, ArtifactEffectType type, std::string_view className, Setter set,
                  double value);
  void Apply() override;
  void Remove() override;
  double Value() const { return _value; }

 private:
  Setter _set;
  double _value;
};

// The per-level bonus of the idle damage artifact: one percent point less per level for every ten
// levels, but never less than half.
double GetDiminishingEffectValue(double basePercentageValue, std::int32_t level);

// Makes an artifact's effect at a level from its config entry, built up through the container.
class ArtifactEffectsFactory final : public model::IArtifactEffectsFactory, public framework::IDependent {
 public:
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  std::shared_ptr<model::IArtifactEffect> GetEffect(std::int32_t artifactId,
                                                    std::int32_t artifactLevel) override;

  // The effect of an entry at a level, not yet built up; none for a type without an effect.
  static std::shared_ptr<BaseEffect> Make(const config::ArtifactEntry& entry, std::int32_t level);
};

}  // namespace orvik::core
