// The clicker's active abilities: the timer state machine every ability shares, in server time, and
// the kinds, each adding only its effect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/abilities/abilities.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ILootConfig;
}
namespace orvik::model {
class IGameplayParams;
class IDateTimeProvider;
class IClickerStats;
class IGameplayController;
class IObstacle;
class ObstacleTappedEventArgs;
}  // namespace orvik::model

namespace orvik::core {

class AbilitiesController;
class LootController;

class BaseAbility : public model::IActiveAbility, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  explicit BaseAbility(std::shared_ptr<const config::AbilityEntry> entry) : _entry(std::move(entry)) {}

  const config::AbilityEntry& Entry() const override { return *_entry; }
  const std::shared_ptr<const config::AbilityEntry>& EntryPtr() const { return _entry; }
  bool Locked() const override { return _locked; }
  model::AbilityState State() const override { return _state; }
  bool Doubled() const override { return _doubled; }
  double Duration() const override;
  double Cooldown() const override;
  double ActiveTimer() const override;
  double CooldownTimer() const override;

  void Activate(bool doubleValue);
  // One frame; false only for a ready ability, which has nothing to do.
  bool Update(float deltaTime);
  void Restore(generic::DateTime created, generic::DateTime expires, bool locked);
  bool ReduceCooldown(double value);
  void Lock();
  void Unlock();

 protected:
  virtual void ApplyEffectsOnUpdate(float /*deltaTime*/) {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // A running effect that comes back after a restore or an unlock: the same as a fresh activation
  // for the lasting effects; the one-off effects were already had, so they are not had again.
  virtual void OnResume() { OnActivate(); }
  generic::DateTime Now() const;

 private:
  void Notify();

  std::shared_ptr<const config::AbilityEntry> _entry;
  generic::DateTime _created, _active, _expires;
  bool _doubled = false;
  bool _locked = true;
  model::AbilityState _state = model::AbilityState::Default;
};

class AutoClicksAbility final : public BaseAbility {
 public:
  explicit AutoClicksAbility(std::shared_ptr<const config::AbilityEntry> entry);
  float TapPeriod() const { return _tapPeriod; }

 protected:
  void OnActivate() override;
  void ApplyEffectsOnUpdate(float deltaTime) override;

 private:
  std::int32_t _clicksPerSecond = 0;
  float _tapPeriod = 0;
  float _elapsedTime = 0;
};

// An ability that writes one stats modifier while it runs; each kind names its modifier, its stat and
// whether its factor is kept in single precision.
class StatModifierAbility : public BaseAbility {
 public:
  DEPENDENCY(model::IClickerStats, ClickerStats);

 protected:
  StatModifierAbility(std::shared_ptr<const config::AbilityEntry> entry, const char* key,
                      config::StatType stat, bool multiplicative, bool singlePrecision);
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  const char* _key;
  config::StatType _stat;
  bool _multiplicative;
  bool _singlePrecision;
};

class DPSIncreaseAbility final : public StatModifierAbility {
 public:
  static constexpr const char* ModifierKey = "DPS_INCREASE_ABILITY_MODIFIER";
  explicit DPSIncreaseAbility(std::shared_ptr<const config::AbilityEntry> entry)
      : StatModifierAbility(std::move(entry), ModifierKey, config::StatType::DPS, true, true) {}
};

class CritChanceIncreaseAbility final : public StatModifierAbility {
 public:
  static constexpr const char* ModifierKey = "CRIT_CHANCE_INCREASE_ABILITY_MODIFIER";
  explicit CritChanceIncreaseAbility(std::shared_ptr<const config::AbilityEntry> entry)
      : StatModifierAbility(std::move(entry), ModifierKey, config::StatType::CritChance, false, true) {}
};

class GoldIncreaseAbility final : public StatModifierAbility {
 public:
  static constexpr const char* ModifierKey = "GOLD_MULTIPLIER_INCREASE_ABILITY_MODIFIER";
  explicit GoldIncreaseAbility(std::shared_ptr<const config::AbilityEntry> entry)
      : StatModifierAbility(std::move(entry), ModifierKey, config::StatType::GoldMultiplier, true, false) {}
};

class ClickDamageIncreaseAbility final : public StatModifierAbility {
 public:
  static constexpr const char* ModifierKey = "CLICK_DAMAGE_INCREASE_ABILITY_MODIFIER";
  explicit ClickDamageIncreaseAbility(std::shared_ptr<const config::AbilityEntry> entry)
      : StatModifierAbility(std::move(entry), ModifierKey, config::StatType::ClickDamage, true, true) {}
};

// Gold on every tap while it runs, in the clicker and custom games.
class GoldPerClickAbility final : public BaseAbility {
 public:
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(LootController, LootController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(config::ILootConfig, LootConfig);

  explicit GoldPerClickAbility(std::shared_ptr<const config::AbilityEntry> entry);
  // The gold of one tap on the obstacle; nothing while the ability does not run or the game does not pay.
  void OnObstacleTapped(const model::IObstacle& obstacle);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void OnTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args);

  double _goldFactorPerClick = 0;
};

class DPSMultTillAscensionIncreaseAbility final : public BaseAbility {
 public:
  static constexpr const char* ModifierKey = "DPS_MULT_TILL_ASCENSION_MODIFIER_KEY";
  DPSMultTillAscensionIncreaseAbility(std::shared_ptr<const config::AbilityEntry> entry,
                                      AbilitiesController* controller)
      : BaseAbility(std::move(entry)), AbilitiesController(controller) {}
  class AbilitiesController* AbilitiesController;

 protected:
  void OnActivate() override;
  // The bonus lives in the controller and the server's copy of it; resuming only writes it again.
  void OnResume() override;
};

class CooldownReductionAbility final : public BaseAbility {
 public:
  CooldownReductionAbility(std::shared_ptr<const config::AbilityEntry> entry, AbilitiesController* controller)
      : BaseAbility(std::move(entry)), AbilitiesController(controller) {}
  class AbilitiesController* AbilitiesController;

 protected:
  void OnActivate() override;
  void OnResume() override {}
};

class DoubleEffectAbility final : public BaseAbility {
 public:
  using BaseAbility::BaseAbility;
};

class AscensionAbility final : public BaseAbility {
 public:
  using BaseAbility::BaseAbility;

 protected:
  void OnActivate() override;
  void OnResume() override {}
};

// The ability object of an entry's kind; null for a kind without one.
std::unique_ptr<BaseAbility> MakeAbility(std::shared_ptr<const config::AbilityEntry> entry,
                                         AbilitiesController* controller);

}  // namespace orvik::core
