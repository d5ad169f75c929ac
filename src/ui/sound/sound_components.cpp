/*
 * Connects game events, views and timed sound packs to the sound controller. EventToSoundMapper
 * listens to three notifiers from injection to disposal, checks that clicker sounds may play, and
 * looks up the group in its ClickerAbilitySounds table. FullscreenViewNotifier and SoundPackPlayer
 * instead fetch the shared controller at the moment of use and do nothing when there is none.
 */
#include "ui/sound/sound_components.h"

#include "framework/events/notifier.h"
#include "generic/routines/routine.h"
#include "generic/routines/wait.h"
#include "model/events/abilities_events.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "ui/sound/sound_controller.h"

namespace orvik::ui {

// Fills the map from `sounds` on the first lookup, a later entry overwriting an earlier one.
// Changes to `sounds` after that are not seen. The returned pointer refers into the map.
const std::string* ClickerAbilitySounds::GetSoundGroupName(config::AbilityType type) {
  if (_soundDict.empty())
    for (const auto& entry : sounds) _soundDict[entry.Ability] = entry.ClipName;
  auto found = _soundDict.find(type);
  return found == _soundDict.end() ? nullptr : &found->second;
}

ClickerAbilitySounds ClickerAbilitySounds::Shipped() {
  using config::AbilityType;
  ClickerAbilitySounds table;
  for (AbilityType type :
       {AbilityType::AutoClicks, AbilityType::DPSIncrease, AbilityType::CritIncrease,
        AbilityType::GoldIncrease, AbilityType::GoldPerClick, AbilityType::DpsMultTillAscension,
        AbilityType::ClickDamageIncrease, AbilityType::DoubleEffect})
    table.sounds.push_back({type, "clicker_ability_use"});
  table.sounds.push_back({AbilityType::CooldownReduction, "clicker_ability_restore"});
  table.sounds.push_back({AbilityType::Ascension, "clicker_ascension"});
  return table;
}

// One method adds and removes the handlers, so the two lists cannot drift apart. A notifier that
// was not injected is passed over.
void EventToSoundMapper::Please(bool subscribe) {
  if (GameplayNotifier)
    GameplayNotifier->Please<model::GameplayEvents::AscendTheWorld>(subscribe, this,
                                                                    &EventToSoundMapper::OnAscension);
  if (AbilitiesNotifier)
    AbilitiesNotifier->Please<model::AbilitiesEvents::AbilityActivated>(
        subscribe, this, &EventToSoundMapper::OnAbilityActivated);
  if (CurrencyNotifier)
    CurrencyNotifier->Please<model::CurrencyEvents::LootSpent>(subscribe, this,
                                                               &EventToSoundMapper::OnLootSpent);
}

bool EventToSoundMapper::CanPlayClickerSound() const {
  // Settings are bit masks, so sharing the Clicker bit is enough. The null test here also covers
  // the handlers, which use the controller without testing it again.
  return _soundController != nullptr && _soundController->Enabled() &&
         (static_cast<std::int32_t>(_soundController->CurrentSetting) &
          static_cast<std::int32_t>(engine::SoundSetting::Clicker)) != 0;
}

void EventToSoundMapper::PlayClickerAbilitySound(config::AbilityType type) {
  const std::string* group = _clickerAbilitySounds.GetSoundGroupName(type);
  if (group == nullptr) return;
  _soundController->PlaySound(engine::PlaySoundArgs{*group, engine::SoundPlayRule::ViaPoolStopOldest,
                                                    engine::SoundSetting::Clicker, engine::SoundType::None});
}

void EventToSoundMapper::OnAscension() {
  if (CanPlayClickerSound()) PlayClickerAbilitySound(config::AbilityType::Ascension);
}

void EventToSoundMapper::OnAbilityActivated(config::AbilityType type) {
  // Ascension is left to OnAscension; answering it here too could play its sound twice.
  if (type != config::AbilityType::Ascension && CanPlayClickerSound()) PlayClickerAbilitySound(type);
}

void EventToSoundMapper::OnLootSpent(config::LootType type, std::int32_t, generic::Quad) {
  if (type != config::LootType::Gold || !CanPlayClickerSound()) return;
  _soundController->PlaySound(engine::PlaySoundArgs{BuyForGoldSound, engine::SoundPlayRule::ViaPoolStopOldest,
                                                    engine::SoundSetting::Clicker, engine::SoundType::None});
}

void FullscreenViewNotifier::OnEnable() {
  // The node identifies this view to the controller, so OnDisable has to pass the same one.
  if (auto* controller = SoundController::Instance())
    controller->OnFullscreenViewVisibilityChange(true, &OwnerNode());
}

void FullscreenViewNotifier::OnDisable() {
  if (auto* controller = SoundController::Instance())
    controller->OnFullscreenViewVisibilityChange(false, &OwnerNode());
}

generic::Steps SoundPackPlayer::Play(engine::SoundPlayRule rule, engine::SoundSetting setting) {
  if (sounds.empty() || SoundController::Instance() == nullptr) co_return;
  std::vector<generic::EnumeratorPtr> parts;
  // The delays run side by side from one start: 0, 0.5 and 1 second sound at 0, 0.5 and 1, not at
  // 0, 0.5 and 1.5.
  for (const auto& entry : sounds)
    parts.push_back(generic::MakeEnumerator(DelayedPlay(entry, rule, setting)));
  co_yield generic::Wait::All(std::move(parts));
}

// `params` is taken by value because the coroutine outlives the call; a reference could dangle
// during the wait.
generic::Steps SoundPackPlayer::DelayedPlay(SoundEffectParams params, engine::SoundPlayRule rule,
                                            engine::SoundSetting setting) {
  if (params.Delay > 0) co_yield generic::Wait::ScaledSeconds(params.Delay);
  // Asked for again after the wait, since the controller may be gone by then.
  if (auto* controller = SoundController::Instance())
    controller->PlaySound(
        engine::PlaySoundArgs{params.SoundGroupName, rule, setting, engine::SoundType::None});
}

}  // namespace orvik::ui
