// Owns the clicker's active abilities: creates them, rebuilds their timers from the server's record,
// decides whether an activation is allowed with the double effect and cooldown reduction, locks them
// as the heroes that grant them change, steps them every frame and reports activations to the server.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/abilities/base_ability.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/ordered_map.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/abilities/abilities.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/session/session_records.h"

namespace orvik::config {
class IBankItemInfo;
class IOffersConfig;
class IActiveAbilitiesConfig;
class IHeroAbilitiesConfig;
class IPVPItemsConfig;
class ILootConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IHeroesProfile;
class IClickerStats;
class IGameplayParams;
class IGameplayController;
class IDateTimeProvider;
struct DarkRitualData;
struct WarpData;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::core {

class LootController;

// Being tracked lets a server reply find out whether the controller still exists. The abilities
// keep raw pointers to the services set on them, and two of them point back to this controller,
// which owns them.
class AbilitiesController final : public model::IAbilitiesController,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  // May be unset; the subscription checks for it.
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(config::IOffersConfig, OffersConfig);
  DEPENDENCY(config::IActiveAbilitiesConfig, AbilitiesConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(LootController, LootController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  // The order matters: abilities are cast from first to last, so the first unlocked one takes an
  // armed double effect and the last one cast becomes the last used.
  static constexpr std::array<config::AbilityType, 4> Autocast{
      config::AbilityType::AutoClicks, config::AbilityType::DPSIncrease, config::AbilityType::CritIncrease,
      config::AbilityType::ClickDamageIncrease};

  // Subscribes only once the notifiers have been injected.
  void OnInjected() override { Please(true); }
  void OnDispose() override;

  bool DoubleEffectActivated() const override { return _doubleEffectActivated; }
  config::AbilityType LastUsed() const override { return _lastUsed; }
  generic::DateTime LastAscensionTime() const override { return _lastAscensionTime; }
  void UseExpendable(config::PVPExpendableType type) override;
  // Null for a type without an ability; the controller keeps ownership, as it does for the
  // pointers from Abilities().
  model::IActiveAbility* operator[](config::AbilityType type) const override { return Find(type); }
  std::vector<model::IActiveAbility*> Abilities() const override;
  BaseAbility* Find(config::AbilityType type) const;

  double AntientBonus() const { return _antientBonus; }
  // Stores the value only; call ActivateAntientBonus afterwards to bring it into the statistics.
  void SetAntientBonus(double value) { _antientBonus = value; }

  // The form used for the player's own activations and for the Activate event.
  void ActivateAbility(config::AbilityType type) { ActivateAbility(type, false); }
  void ActivateAbility(config::AbilityType type, bool autocast);
  // The amount is in seconds.
  void ReduceCooldowns(float value);
  void ActivateAntientBonus();
  // Judges by the heroes alone and ignores the lock currently set on the ability.
  bool IsAbilityLocked(config::AbilityType type) const;

  // Rebuilds all timers and locks and restarts the routine, so it can be called again at any later
  // snapshot.
  void Restore(const model::AbilitiesSnapshot& snapshot);
  void Restore(const model::Modifiers& modifiers);
  void Restore(const model::ProfileData& data);
  void ResetAfterRitual(std::shared_ptr<const model::DarkRitualData> data);
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);
  void OnOfferExpired(std::int32_t id, bool purchased);
  void OnBankItemPurchased(std::shared_ptr<const config::IBankItemInfo> info);
  void OnCooldownReseted();
  void OnHeroesChanged(const std::vector<std::int32_t>& configIds);
  void OnHeroChanged(std::int32_t configId);
  // Locks regardless of heroes and sends no update events, unlike UnlockAbilities.
  void LockAbilities();
  void UnlockAbilities();
  // Also the handler for the game being stopped; the argument is not used.
  void Reset(model::StopArgs args);
  // One frame of the per-frame routine.
  void Step(float deltaTime);

 private:
  void Please(bool subscribe);
  void InitializeAbilities();
  generic::Steps UpdateAbilities();
  void SendAbilityActivated(config::AbilityType type, config::AbilityType lastUsed, bool doubled);
  void Updated(config::AbilityType type);

  // Filled by the first snapshot and then kept until the controller is destroyed.
  generic::OrderedMap<config::AbilityType, std::unique_ptr<BaseAbility>> _abilities;
  // The target of the next cooldown reduction. Undefined when there is none, as after a reset or
  // once a reduction has been spent on it.
  config::AbilityType _lastUsed = config::AbilityType::Undefined;
  // True from the use of the double effect until the next ability other than Ascension spends it,
  // or a reset clears it.
  bool _doubleEffectActivated = false;
  generic::DateTime _lastAscensionTime;
  // The handle through which the running routine is stopped or restarted.
  std::shared_ptr<generic::IRoutine> _updateAbilitiesRoutine;
  // The product of the factors gathered so far, where 1 means no bonus. Set by the session's
  // modifiers, by local activations and by the server's reply.
  double _antientBonus = 1;
};

}  // namespace orvik::core
