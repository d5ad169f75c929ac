/*
 * Implements the timers shared by all abilities and the effect of each kind. An activation sets
 * two end times, one for the effect and one for the cooldown, and Update moves the state from
 * Activated to OnCooldown to Default as they pass. Subclasses add their effects through hooks for
 * activation, resuming, each frame and deactivation. Some effects call back into the controller
 * that owns the abilities, and MakeAbility picks the class for a config entry.
 */
#include "core/abilities/base_ability.h"

#include <cmath>
#include <limits>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "core/abilities/abilities_controller.h"
#include "core/loot/loot_controller.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/mobs_events.h"
#include "model/gameplay/constants.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/obstacles/obstacle.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {

using config::AbilityType;
using generic::DateTime;
using generic::Quad;
using generic::TimeSpan;
using model::AbilitiesEvents;
using model::AbilityState;

DateTime BaseAbility::Now() const { return DateTimeProvider->OnlineSyncTime(); }

// The duration modifier is added while the cooldown modifier multiplies: 30 seconds with a
// modifier of 10 last 40, and a cooldown of 600 with 0.8 takes 480.
double BaseAbility::Duration() const {
  return _entry->Duration + GameplayParams->GetAbilityDurationModifiers(_entry->Type);
}

double BaseAbility::Cooldown() const {
  return _entry->Cooldown * GameplayParams->AbilitiesCooldownModifier();
}

// Seconds left, never below 0.
double BaseAbility::ActiveTimer() const {
  const DateTime now = Now();
  return now >= _active ? 0.0 : (_active - now).TotalSeconds();
}

double BaseAbility::CooldownTimer() const {
  const DateTime now = Now();
  return now >= _expires ? 0.0 : (_expires - now).TotalSeconds();
}

void BaseAbility::Notify() { AbilitiesNotifier->Notify<AbilitiesEvents::AbilityUpdated>(_entry->Type); }

void BaseAbility::Activate(bool doubleValue) {
  _doubled = doubleValue;
  _created = Now();
  // The cooldown is counted from the activation, not from the end of the effect.
  _expires = _created + TimeSpan::FromSeconds(Cooldown());
  _active = _created + TimeSpan::FromSeconds(Duration());
  const DateTime now = Now();
  // Without a cooldown the ability is ready again at once, yet OnActivate still runs below, so
  // instant effects work.
  if (now >= _expires) {
    _state = AbilityState::Default;
  } else if (now >= _active) {
    _state = AbilityState::OnCooldown;
  } else {
    _state = AbilityState::Activated;
  }
  // Comes after the times and the state are set, since an effect may lead to code that reads them,
  // and before the events, so listeners find it applied.
  OnActivate();
  Notify();
  AbilitiesNotifier->Notify<AbilitiesEvents::AbilityActivated>(_entry->Type);
}

// Makes at most one change of state per call and returns false only if the ability was already
// ready. Timers also run while it is locked, but then without effects or update events.
bool BaseAbility::Update(float deltaTime) {
  switch (_state) {
    case AbilityState::OnCooldown:
      if (Now() > _expires) _state = AbilityState::Default;
      break;
    case AbilityState::Activated:
      // Applied before the end is checked, so the frame in which the effect runs out still counts.
      if (!_locked) ApplyEffectsOnUpdate(deltaTime);
      if (Now() > _active) {
        _state = AbilityState::OnCooldown;
        OnDeactivate();
      }
      break;
    case AbilityState::Default:
      return false;
  }
  if (!_locked) Notify();
  return true;
}

// Rebuilds the state from the two recorded times. The end of the effect is not recorded and is
// worked out again from the current duration. Sends no events; the controller does that.
void BaseAbility::Restore(DateTime created, DateTime expires, bool locked) {
  _doubled = false;
  _locked = locked;
  _created = created;
  _active = created;
  _expires = expires;
  const DateTime now = Now();
  // With a start at 12:00:00, 30 seconds of effect and a cooldown until 12:10:00, a restore at
  // 12:00:20 resumes the effect, and one at 12:05:00 finds only the cooldown.
  if (expires > now && created > DateTime()) _active = created + TimeSpan::FromSeconds(Duration());
  if (_active > now) {
    _state = AbilityState::Activated;
    // A locked ability keeps its running state without the effect; Unlock resumes it if time
    // remains.
    if (!locked) OnResume();
  } else if (_expires > now) {
    _state = AbilityState::OnCooldown;
    OnDeactivate();
  } else {
    _state = AbilityState::Default;
  }
}

bool BaseAbility::ReduceCooldown(double value) {
  // An ability that was never used has the default time, from which nothing may be subtracted. The
  // end of the effect does not move.
  if (_expires > DateTime()) _expires = _expires - TimeSpan::FromSeconds(value);
  return Update(0);
}

// Ends the effect but leaves the state and the timers alone, so Unlock can pick them up.
void BaseAbility::Lock() {
  _locked = true;
  OnDeactivate();
}

void BaseAbility::Unlock() {
  if (!_locked) return;
  _locked = false;
  if (_state == AbilityState::Activated) OnResume();
}

// The rate is cut to a whole number, so 12.9 gives 12 clicks a second.
AutoClicksAbility::AutoClicksAbility(std::shared_ptr<const config::AbilityEntry> entry)
    : BaseAbility(std::move(entry)),
      _clicksPerSecond(static_cast<std::int32_t>(std::trunc(Entry().EffectValue))) {}

void AutoClicksAbility::OnActivate() {
  // Half the period means twice the clicks: a rate of 10 gives 0.1 seconds, or 0.05 when doubled.
  _tapPeriod = (Doubled() ? 0.5f : 1.0f) / static_cast<float>(_clicksPerSecond);
  _elapsedTime = 0;
}

void AutoClicksAbility::ApplyEffectsOnUpdate(float deltaTime) {
  _elapsedTime += deltaTime;
  // A rate of 0 or below taps never: its period is infinite or negative, and a negative one would
  // never be used up.
  if (!(_tapPeriod > 0)) {
    _elapsedTime = 0;
    return;
  }
  // Catches up after a long frame: 0.25 seconds at a period of 0.1 gives two clicks, and the
  // remaining 0.05 carries over to the next frame.
  while (_elapsedTime >= _tapPeriod) {
    AbilitiesNotifier->Notify<AbilitiesEvents::AutoClickAbilityProcess>();
    _elapsedTime -= _tapPeriod;
  }
  if (_elapsedTime < 0) _elapsedTime = 0;
}

StatModifierAbility::StatModifierAbility(std::shared_ptr<const config::AbilityEntry> entry, const char* key,
                                         config::StatType stat, bool multiplicative, bool singlePrecision)
    : BaseAbility(std::move(entry)),
      _key(key),
      _stat(stat),
      _multiplicative(multiplicative),
      _singlePrecision(singlePrecision) {}

void StatModifierAbility::OnActivate() {
  Quad value;
  // Keeps the doubling in single precision and widens the result afterwards, which can differ in
  // the last digits from a calculation in double.
  if (_singlePrecision) {
    const float factor = static_cast<float>(Entry().EffectValue);
    value = Quad(static_cast<double>(Doubled() ? factor * 2.0f : factor));
  } else {
    const double factor = Entry().EffectValue;
    value = Quad(Doubled() ? factor * 2.0 : factor);
  }
  ClickerStats->SetModifier(
      _key, _stat, _multiplicative ? model::ModifierType::Multiplicative : model::ModifierType::Additive,
      value, config::Element::Neutral);
}

// Removes by the same key that OnActivate used, so each ability takes away just its own modifier.
void StatModifierAbility::OnDeactivate() { ClickerStats->RemoveModifier(_key); }

GoldPerClickAbility::GoldPerClickAbility(std::shared_ptr<const config::AbilityEntry> entry)
    : BaseAbility(std::move(entry)), _goldFactorPerClick(Entry().EffectValue) {}

void GoldPerClickAbility::OnActivate() {
  // Off first, so that the handler is never there twice.
  GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(false, this,
                                                                  &GoldPerClickAbility::OnTapped);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(true, this, &GoldPerClickAbility::OnTapped);
}

void GoldPerClickAbility::OnDeactivate() {
  GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(false, this,
                                                                  &GoldPerClickAbility::OnTapped);
}

void GoldPerClickAbility::OnTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args && args->Obstacle != nullptr) OnObstacleTapped(*args->Obstacle);
}

// Pays extra gold for a tap only while the effect runs, in the two listed game modes, on an
// obstacle that gives gold, and outside Infinity events.
void GoldPerClickAbility::OnObstacleTapped(const model::IObstacle& obstacle) {
  if (State() != AbilityState::Activated || Locked()) return;
  const model::GameMode mode = GameplayController->CurrentMode();
  if (mode != model::GameMode::Clicker && mode != model::GameMode::Custom) return;
  if (!(obstacle.GoldReward() > Quad::Zero)) return;
  const model::IWorldMapEventEntry* event = GameplayParams->WorldMapEntry();
  if (event != nullptr && event->Type() == config::WorldMapEventType::Infinity) return;
  const Quad factor(Doubled() ? _goldFactorPerClick * 2 : _goldFactorPerClick);
  // A reward of 10 with a factor of 0.5 and a multiplier of 1.5 makes 7.5, which is cut to 7;
  // doubled, it makes 15.
  const Quad amount =
      Quad::Truncate(obstacle.GoldReward() * factor *
                     ClickerStats->GetStatValue(config::StatType::GoldMultiplier, config::Element::Neutral));
  auto loot = config::LootConfigExtensions::Single(*LootConfig, config::LootType::Gold, amount);
  LootController->Issue(std::span<const config::LootData>(loot), model::LootIssueSource::CustomAbility);
  GameplayNotifier->Notify<model::GameplayEvents::PlayCoinsFX>();
  const model::ObstacleHpData& health = obstacle.HealthData();
  MobsNotifier->Notify<model::MobsEvents::GoldMobTouched>(
      model::MobTouchData{health.Level, health.EntryId, health.Type, amount});
}

void DPSMultTillAscensionIncreaseAbility::OnActivate() {
  const double factor = Entry().EffectValue;
  // Builds on the bonus gathered so far, taking at least 1. From 1, a factor of 3 gives 3, or 9
  // when doubled, and a further use of 9 gives 27, up to the threshold.
  double b = std::max(AbilitiesController->AntientBonus(), 1.0) * factor;
  // A doubled activation squares the factor.
  if (Doubled()) b *= factor;
  // Must be stored first, because ActivateAntientBonus reads the stored value.
  AbilitiesController->SetAntientBonus(std::min(b, model::constants::AncientPowerBonusThreshold));
  AbilitiesController->ActivateAntientBonus();
}

void DPSMultTillAscensionIncreaseAbility::OnResume() { AbilitiesController->ActivateAntientBonus(); }

void CooldownReductionAbility::OnActivate() {
  // The controller chooses which abilities are shortened, as it alone knows the last one used.
  AbilitiesController->ReduceCooldowns(static_cast<float>(Entry().EffectValue));
}

void AscensionAbility::OnActivate() { AbilitiesNotifier->Notify<AbilitiesEvents::TryToAscendTheWorld>(); }

// The caller owns the result. The controller pointer is kept by the abilities that call back, so
// it must outlive them.
std::unique_ptr<BaseAbility> MakeAbility(std::shared_ptr<const config::AbilityEntry> entry,
                                         AbilitiesController* controller) {
  switch (entry->Type) {
    case AbilityType::AutoClicks:
      return std::make_unique<AutoClicksAbility>(std::move(entry));
    case AbilityType::DPSIncrease:
      return std::make_unique<DPSIncreaseAbility>(std::move(entry));
    case AbilityType::CritIncrease:
      return std::make_unique<CritChanceIncreaseAbility>(std::move(entry));
    case AbilityType::GoldIncrease:
      return std::make_unique<GoldIncreaseAbility>(std::move(entry));
    case AbilityType::ClickDamageIncrease:
      return std::make_unique<ClickDamageIncreaseAbility>(std::move(entry));
    case AbilityType::GoldPerClick:
      return std::make_unique<GoldPerClickAbility>(std::move(entry));
    case AbilityType::DpsMultTillAscension:
      return std::make_unique<DPSMultTillAscensionIncreaseAbility>(std::move(entry), controller);
    case AbilityType::DoubleEffect:
      return std::make_unique<DoubleEffectAbility>(std::move(entry));
    case AbilityType::CooldownReduction:
      return std::make_unique<CooldownReductionAbility>(std::move(entry), controller);
    case AbilityType::Ascension:
      return std::make_unique<AscensionAbility>(std::move(entry));
    default:
      return nullptr;
  }
}

}  // namespace orvik::core
