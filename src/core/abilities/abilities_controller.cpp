/*
 * Drives the active abilities through events: a session snapshot creates and restores them, and a
 * routine then steps them once a frame. Activations pass through ActivateAbility, which keeps two
 * pieces of shared state, the last used ability and the armed double effect, and then reports to
 * the server. Hero changes, rituals, time warps and purchases all act on the same set of
 * abilities. Nothing can be activated before the first snapshot, since the set is empty until
 * then.
 */
#include "core/abilities/abilities_controller.h"

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/bank/bank_item_info.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_items_config.h"
#include "engine/sound/sound_notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/abilities_events.h"
#include "model/events/bank_events.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/offers_events.h"
#include "model/events/quest_events.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/json/dict_reads.h"
#include "model/save/warp_data.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "net/features/hero_requests.h"
#include "net/requests/request_controller.h"

namespace orvik::core {

using config::AbilityType;
using generic::Json;
using model::AbilitiesEvents;
using model::AbilityState;

// One list serves both subscribing and unsubscribing, so a handler added here is also removed on
// dispose. The casts pick one overload of Restore or ActivateAbility, which the compiler could not
// choose by itself.
void AbilitiesController::Please(bool subscribe) {
  using Self = AbilitiesController;
  using Session = model::NetworkingSessionEvents;
  NetworkingNotifier->Please<Session::ApplySessionData<model::AbilitiesSnapshot>>(
      subscribe, this, static_cast<void (Self::*)(const model::AbilitiesSnapshot&)>(&Self::Restore));
  NetworkingNotifier->Please<Session::UpdateModifiers>(
      subscribe, this, static_cast<void (Self::*)(const model::Modifiers&)>(&Self::Restore));
  NetworkingNotifier->Please<Session::ApplySessionData<model::ProfileData>>(
      subscribe, this, static_cast<void (Self::*)(const model::ProfileData&)>(&Self::Restore));
  NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(subscribe, this,
                                                                         &Self::ResetAfterRitual);
  NetworkingNotifier->Please<model::NetworkingEvents::TimeWarped>(subscribe, this, &Self::OnTimeWarped);
  OffersNotifier->Please<model::OffersEvents::OfferExpired>(subscribe, this, &Self::OnOfferExpired);
  // The bank notifier may be absent, so it is checked before use.
  if (BankNotifier)
    BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this, &Self::OnBankItemPurchased);
  HeroesNotifier->Please<model::HeroesEvents::HeroesAreChanged>(subscribe, this, &Self::OnHeroesChanged);
  AbilitiesNotifier->Please<AbilitiesEvents::Activate>(
      subscribe, this, static_cast<void (Self::*)(AbilityType)>(&Self::ActivateAbility));
  AbilitiesNotifier->Please<AbilitiesEvents::Lock>(subscribe, this, &Self::LockAbilities);
  AbilitiesNotifier->Please<AbilitiesEvents::Unlock>(subscribe, this, &Self::UnlockAbilities);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &Self::Reset);
}

void AbilitiesController::OnDispose() {
  Please(false);
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _updateAbilitiesRoutine);
}

// Returns a borrowed pointer, or null when no ability of this type was created.
BaseAbility* AbilitiesController::Find(AbilityType type) const {
  const std::unique_ptr<BaseAbility>* found = _abilities.Find(type);
  return found == nullptr ? nullptr : found->get();
}

std::vector<model::IActiveAbility*> AbilitiesController::Abilities() const {
  std::vector<model::IActiveAbility*> list;
  for (const auto& [type, ability] : _abilities) list.push_back(ability.get());
  return list;
}

void AbilitiesController::Updated(AbilityType type) {
  AbilitiesNotifier->Notify<AbilitiesEvents::AbilityUpdated>(type);
}

// Runs from the snapshot restore and does its work once: later snapshots reuse the same objects,
// so pointers handed out earlier stay valid.
void AbilitiesController::InitializeAbilities() {
  if (!_abilities.empty()) return;
  for (const auto& entry : AbilitiesConfig->Entries()) {
    if (!entry) continue;
    std::unique_ptr<BaseAbility> ability = MakeAbility(entry, this);
    // MakeAbility gives null for a type it has no class for, and such an entry is left out.
    if (!ability) continue;
    // The abilities get their collaborators by hand here, before any of their methods run. A new
    // ability class that needs another service must have it set in this loop.
    ability->AbilitiesNotifier = AbilitiesNotifier.Get();
    ability->GameplayParams = GameplayParams.Get();
    ability->DateTimeProvider = DateTimeProvider.Get();
    if (auto* stat = dynamic_cast<StatModifierAbility*>(ability.get()))
      stat->ClickerStats = ClickerStats.Get();
    if (auto* gold = dynamic_cast<GoldPerClickAbility*>(ability.get())) {
      gold->GameplayNotifier = GameplayNotifier.Get();
      gold->MobsNotifier = MobsNotifier.Get();
      gold->ClickerStats = ClickerStats.Get();
      gold->LootController = LootController.Get();
      gold->GameplayController = GameplayController.Get();
      gold->LootConfig = LootConfig.Get();
    }
    _abilities.Set(entry->Type, std::move(ability));
  }
}

// An ability that no hero grants is never locked by this rule. Otherwise its hero must be active,
// not shared and at the required level: with a required level of 5, a hero of level 4 leaves it
// locked and one of level 5 opens it.
bool AbilitiesController::IsAbilityLocked(AbilityType type) const {
  const auto [heroId, level] = HeroAbilitiesConfig->FindHero(type);
  if (heroId == 0) return false;
  return !(HeroesProfile->IsActiveAndNotShared(heroId) && HeroesProfile->HeroLevel(heroId) >= level);
}

void AbilitiesController::Restore(const model::AbilitiesSnapshot& snapshot) {
  InitializeAbilities();
  // Clears the effects and the combination state of the previous session before the timers are
  // replaced. It also locks every ability, so the loop below has to give each one its real lock
  // state.
  Reset(model::StopArgs{});
  for (const auto& [type, ability] : _abilities) {
    const bool locked = IsAbilityLocked(type);
    const auto& data = snapshot.Data();
    if (auto found = data.find(type); found != data.end()) {
      ability->Restore(found->second.first, found->second.second, locked);
    } else {
      // Default times lie in the past, so an ability the snapshot does not mention comes back
      // ready.
      ability->Restore(generic::DateTime(), generic::DateTime(), locked);
    }
    Updated(type);
  }
  // Started last, so that the first step sees restored timers.
  generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateAbilities(), _updateAbilitiesRoutine);
}

void AbilitiesController::Restore(const model::Modifiers& modifiers) {
  _antientBonus = modifiers.Antb;
  ActivateAntientBonus();
}

void AbilitiesController::Restore(const model::ProfileData& data) {
  _lastAscensionTime = data.LastAscensionAt;
}

void AbilitiesController::ResetAfterRitual(std::shared_ptr<const model::DarkRitualData>) {
  // The ritual's record carries no timers: every ability becomes ready.
  Restore(model::AbilitiesSnapshot{});
  // A factor of 1 leaves the multiplied statistic unchanged, so the ritual wipes out the
  // accumulated bonus.
  _antientBonus = 1;
  _lastAscensionTime = DateTimeProvider->OnlineSyncTime();
  ActivateAntientBonus();
}

void AbilitiesController::OnTimeWarped(std::shared_ptr<const model::WarpData> warp) {
  // A missing record is treated as an empty one, which makes every ability ready.
  Restore(warp ? model::AbilitiesSnapshot::ParseList(warp->Abilities) : model::AbilitiesSnapshot{});
}

// Writes the whole accumulated factor under one fixed key. Changing _antientBonus alone has no
// effect on the statistics until this is called.
void AbilitiesController::ActivateAntientBonus() {
  ClickerStats->SetModifier(DPSMultTillAscensionIncreaseAbility::ModifierKey, config::StatType::DPS,
                            model::ModifierType::Multiplicative, generic::Quad(_antientBonus),
                            config::Element::Neutral);
}

void AbilitiesController::Step(float deltaTime) {
  for (const auto& [type, ability] : _abilities) ability->Update(deltaTime);
}

// Never finishes by itself; Reset and OnDispose stop it through the stored routine handle.
generic::Steps AbilitiesController::UpdateAbilities() {
  while (true) {
    Step(RoutineExecutor->ExecuteRoutineStep());
    co_yield generic::NextFrame();
  }
}

// Checks whether the activation is allowed, applies it, updates the combination state and, unless
// it is an autocast, counts it for quests and reports it.
void AbilitiesController::ActivateAbility(AbilityType t, bool autocast) {
  BaseAbility* ability = Find(t);
  if (ability == nullptr || ability->Locked()) return;
  // A player can only use a ready ability. An autocast skips this check and so restarts one that
  // is running or cooling down.
  if (!autocast && ability->State() != AbilityState::Default) return;
  // A second double effect would be lost while the first is still waiting to be spent.
  if (t == AbilityType::DoubleEffect && _doubleEffectActivated) return;
  // Both values are copied now because the activation below changes them, while the report to the
  // server needs them as they were.
  const AbilityType lastUsed = _lastUsed;
  const bool doubled = _doubleEffectActivated;
  if (t == AbilityType::CooldownReduction) {
    if (_lastUsed == AbilityType::Undefined) return;
    BaseAbility* target = Find(_lastUsed);
    // The reduction needs a target that is still running or cooling down. If the last used ability
    // is already ready, it is forgotten and the reduction is not spent.
    if (target == nullptr || target->Locked() || target->State() == AbilityState::Default) {
      _lastUsed = AbilityType::Undefined;
      return;
    }
    // Activating leads to ReduceCooldowns, which reads _doubleEffectActivated to decide whether
    // the doubler is shortened too. The flag must therefore be cleared only afterwards.
    ability->Activate(doubled);
    _doubleEffectActivated = false;
  } else {
    ability->Activate(doubled);
    // Ascension leaves the combination state alone. For the rest, DoubleEffect followed by
    // DPSIncrease arms the flag, then gives DPSIncrease a doubled value, clears the flag and makes
    // DPSIncrease the last used. DoubleEffect does not become the last used, so a later cooldown
    // reduction still aims at the ability before it.
    if (t != AbilityType::Ascension) {
      _doubleEffectActivated = t == AbilityType::DoubleEffect;
      if (t != AbilityType::DoubleEffect) _lastUsed = t;
    }
  }
  // UseExpendable sends a single request for the whole autocast, so its abilities are not reported
  // one by one.
  if (autocast) return;
  model::QuestEvents::Increase(*QuestsNotifier, config::QuestType::UseClickerSkill, 1,
                               static_cast<std::int32_t>(t));
  SendAbilityActivated(t, lastUsed, doubled);
}

// Takes the state from before the activation, since by now the members have moved on. The
// parameters stay empty for types that need no details.
void AbilitiesController::SendAbilityActivated(AbilityType type, AbilityType lastUsed, bool doubled) {
  if (type == AbilityType::Undefined || type == AbilityType::Ascension) return;
  Json params = Json::MakeObject();
  if (type == AbilityType::CooldownReduction && lastUsed != AbilityType::Undefined) {
    params.Set("cid", Json(static_cast<std::int64_t>(lastUsed)));
    params.Set("doubled", Json(std::int64_t{doubled ? 1 : 0}));
  } else if (type == AbilityType::DpsMultTillAscension) {
    params.Set("doubled", Json(std::int64_t{doubled ? 1 : 0}));
  }
  auto task = net::ability_requests::Activate(static_cast<std::int32_t>(type), std::move(params));
  if (type == AbilityType::DpsMultTillAscension) {
    // The reply may arrive after the controller is gone, so the callback holds a tracked reference
    // and checks it instead of capturing this directly.
    task->Process = [self = generic::Ref<AbilitiesController>(this)](const Json& reply) {
      if (auto* controller = self.Get()) {
        // The server's bonus replaces the one worked out here.
        controller->_antientBonus = model::dict::GetDouble(reply, "antient_bonus", 1);
        controller->ActivateAntientBonus();
      }
      return true;
    };
  }
  net::Send(task, *RequestController);
}

// Called from within the activation of the cooldown reduction. The target is forgotten afterwards,
// so one use cannot be shortened twice.
void AbilitiesController::ReduceCooldowns(float value) {
  if (BaseAbility* last = Find(_lastUsed)) {
    last->ReduceCooldown(value);
    _lastUsed = AbilityType::Undefined;
  }
  // An armed double effect is spent by shortening the doubler's own cooldown by the same amount.
  if (_doubleEffectActivated) {
    if (BaseAbility* doubler = Find(AbilityType::DoubleEffect)) doubler->ReduceCooldown(value);
  }
}

void AbilitiesController::OnOfferExpired(std::int32_t id, bool purchased) {
  if (!purchased) return;
  auto offer = (*OffersConfig)[id];
  if (offer && offer->Type == config::OfferType::CooldownsReset) OnCooldownReseted();
}

void AbilitiesController::OnBankItemPurchased(std::shared_ptr<const config::IBankItemInfo> info) {
  if (!info || !info->Entry()) return;
  if (info->Entry()->BankItemType == config::BankItemType::CooldownsReset) OnCooldownReseted();
}

// Clears the combination state before touching the timers, so that listeners notified along the
// way already see it empty.
void AbilitiesController::OnCooldownReseted() {
  const bool doubled = _doubleEffectActivated;
  const AbilityType lastUsed = _lastUsed;
  _doubleEffectActivated = false;
  _lastUsed = AbilityType::Undefined;
  // Takes off the full cooldown from the table. With 600 seconds and a modifier of 0.8, the end
  // moves from 480 seconds after the activation to 120 seconds before it. A running effect still
  // lasts until its own end.
  for (const auto& [type, ability] : _abilities) ability->ReduceCooldown(ability->Entry().Cooldown);
  // These two depend on the cleared state and not just on their timers, so they are announced
  // separately.
  if (doubled) Updated(AbilityType::DoubleEffect);
  if (lastUsed != AbilityType::Undefined) Updated(AbilityType::CooldownReduction);
  engine::SoundNotifier::Play(
      engine::PlaySoundArgs{"clicker_ability_restore", engine::SoundPlayRule::Unconditional,
                            engine::SoundSetting::UI, engine::SoundType::None},
      false);
}

void AbilitiesController::OnHeroesChanged(const std::vector<std::int32_t>& configIds) {
  // Before the first snapshot there is nothing to lock; the restore works out the locks itself.
  if (configIds.empty() || _abilities.empty()) return;
  for (std::int32_t id : configIds) OnHeroChanged(id);
}

void AbilitiesController::OnHeroChanged(std::int32_t configId) {
  const AbilityType type = HeroAbilitiesConfig->GetActiveAbility(configId);
  BaseAbility* ability = type == AbilityType::Undefined ? nullptr : Find(type);
  if (ability == nullptr) return;
  const bool locked = IsAbilityLocked(type);
  // Acts only on a real change, so a hero update that does not affect the lock leaves a running
  // effect undisturbed.
  if (locked == ability->Locked()) return;
  if (locked) {
    ability->Lock();
  } else {
    ability->Unlock();
  }
  Updated(type);
}

void AbilitiesController::LockAbilities() {
  for (const auto& [type, ability] : _abilities) ability->Lock();
}

void AbilitiesController::UnlockAbilities() {
  for (const auto& [type, ability] : _abilities) {
    // An ability whose hero does not qualify stays locked; only the general lock is lifted.
    if (!ability->Locked() || IsAbilityLocked(type)) continue;
    ability->Unlock();
    Updated(type);
  }
}

// Keeps the ability objects, the accumulated bonus and the ascension time. The abilities stay
// locked until a restore, an unlock or a hero change opens them.
void AbilitiesController::Reset(model::StopArgs) {
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _updateAbilitiesRoutine);
  _doubleEffectActivated = false;
  _lastUsed = AbilityType::Undefined;
  for (const auto& [type, ability] : _abilities) ability->Lock();
}

void AbilitiesController::UseExpendable(config::PVPExpendableType type) {
  auto expendable = (*PVPItemsConfig)[type];
  if (!expendable) return;
  // Without a value for other expendables; for an autocast it holds a list, which is empty if all
  // the abilities were locked.
  std::optional<std::vector<std::int32_t>> autocast;
  if (type == config::PVPExpendableType::Autocast) {
    autocast.emplace();
    for (AbilityType kind : Autocast) {
      BaseAbility* ability = Find(kind);
      // The same tests as in ActivateAbility, repeated so that the request lists just the
      // abilities that were really cast.
      if (ability == nullptr || ability->Locked()) continue;
      // An armed double effect goes to the first unlocked ability in the list and is then spent,
      // so the following ones are cast at normal strength.
      ActivateAbility(kind, true);
      autocast->push_back(static_cast<std::int32_t>(kind));
    }
  }
  net::Send(net::ability_requests::ConsumeExpendable(expendable->LootID, autocast), *RequestController);
}

}  // namespace orvik::core
