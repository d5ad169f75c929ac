/*
 * Turns the configured phases of a card action into playable instances, estimates how long they
 * run, and provides the small coroutine steps that derived routines are built from.
 * GetPhaseInstance makes what GetPhaseDuration later measures and PlayPhase plays, while
 * PlayProcEffects takes its effects from the card instead of the phases.
 */
#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

void BattlerCardActionCore::Describe(platform::Fields<BattlerCardActionCore>& f) {
  f.Optional("_startPhase", &BattlerCardActionCore::_startPhase)
      .Optional("_hitPhase", &BattlerCardActionCore::_hitPhase)
      .Optional("_returnPhase", &BattlerCardActionCore::_returnPhase)
      .Optional("_targetStartPhase", &BattlerCardActionCore::_targetStartPhase)
      .Optional("_targetHitPhase", &BattlerCardActionCore::_targetHitPhase)
      .Optional("_targetReturnPhase", &BattlerCardActionCore::_targetReturnPhase)
      .Optional("_showReactiveEffects", &BattlerCardActionCore::_showReactiveEffects)
      .Optional("_showNonReactiveEffects", &BattlerCardActionCore::_showNonReactiveEffects);
}

std::vector<EffectTemplate> BattlerCardActionCore::EffectsToPreload() const {
  std::vector<EffectTemplate> all;
  for (const auto* phase :
       {&_startPhase, &_hitPhase, &_returnPhase, &_targetStartPhase, &_targetHitPhase, &_targetReturnPhase}) {
    for (const auto& descriptor : phase->EffectsDescriptors()) {
      all.insert(all.end(), descriptor.EffectsPrefabs().begin(), descriptor.EffectsPrefabs().end());
    }
  }
  return all;
}

// The phase lasts as long as its slowest descriptor, but at least its minimum duration. With a
// minimum of 0.5, a descriptor with delay 0.4 and prefabs of 0.3 and 0.2 gives 0.7; without the
// delay the result would be 0.5.
float BattlerCardActionCore::GetPhaseDuration(const BattlerActionPhaseInstance* instance) {
  if (instance == nullptr) return 0;
  const float least = instance->Phase() != nullptr ? instance->Phase()->MinDuration() : 0.0F;
  float longest = 0;
  for (const auto& effects : instance->EffectsInstances()) {
    float length = 0;
    for (const auto& prefab : effects.Descriptor().EffectsPrefabs()) {
      if (const auto* effect = prefab.Effect()) length = std::max(length, effect->Duration());
    }
    longest = std::max(longest, length + effects.Descriptor().Delay());
  }
  return least > longest ? least : longest;
}

float BattlerCardActionCore::GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t) const {
  auto p = [](const PhaseInstancePtr& phase) { return GetPhaseDuration(phase.get()); };
  const auto targets = playback.TargetsPlaybacks();
  float d = 0;
  // Source and target count as playing each phase side by side, so the three maxima add up: 0.2,
  // 0.5, 0.3 against 0, 0.8, 0 gives 0.2 + 0.8 + 0.3 = 1.3. Only the first target is measured.
  if (!targets.empty() && targets.front() != nullptr) {
    const auto& first = *targets.front();
    d = std::max(p(playback.StartEffect), p(first.StartEffect)) +
        std::max(p(playback.HitEffect), p(first.HitEffect)) +
        std::max(p(playback.ReturnEffect), p(first.ReturnEffect));
  } else {
    d = p(playback.StartEffect) + p(playback.HitEffect) + p(playback.ReturnEffect);
  }
  // An action with nothing to time reports one second instead of zero.
  return d == 0 ? 1.0F : d;
}

EffectsInstanceList BattlerCardActionCore::GetEffectsInstance(
    const std::vector<BattlerActionEffectDescriptor>& descriptors) {
  if (descriptors.empty()) return BattlerActionEffectsInstance::EmptyList();
  auto list = std::make_shared<std::vector<BattlerActionEffectsInstance>>();
  list->reserve(descriptors.size());
  for (const auto& descriptor : descriptors) {
    list->emplace_back(std::make_shared<const BattlerActionEffectDescriptor>(descriptor));
  }
  return list;
}

BattlerActionEffectsInstance BattlerCardActionCore::GetEffectInstance(const EffectTemplate& prefab,
                                                                      float delay) {
  return BattlerActionEffectsInstance(
      std::make_shared<const BattlerActionEffectDescriptor>(delay, std::vector<EffectTemplate>{prefab}));
}

// The descriptors are copied, but the phase is passed by address, so pass a member that outlives
// the instance, not a temporary.
PhaseInstancePtr BattlerCardActionCore::GetPhaseInstance(const BattlerBaseActionPhase& phase) {
  return std::make_shared<const BattlerActionPhaseInstance>(&phase,
                                                            GetEffectsInstance(phase.EffectsDescriptors()));
}

// The predicate holds its own reference to the card and looks the crash effect up again on each
// check, so a card or effect that is gone ends the wait.
generic::Steps BattlerCardActionCore::WaitForCardCrashed(generic::Ref<BattlerCard> card) {
  co_yield BattleWait::While([card] {
    auto* crash = card ? card->CrashEffect() : nullptr;
    return crash != nullptr && crash->IsPlaying;
  });
}

// Makes a plain call usable as a step in a sequence; the check is needed because calling an empty
// std::function throws.
generic::Steps BattlerCardActionCore::Action(std::function<void()> function) {
  if (function) function();
  co_return;
}

generic::Steps BattlerCardActionCore::PlayWithDelay(float delay, generic::Steps routine) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  co_yield std::move(routine);
}

generic::Steps BattlerCardActionCore::PlayPhase(PhaseInstancePtr phase) {
  if (phase == nullptr) co_return;
  co_yield phase->Play(OwnParams());
}

// Results of the PhysicalAttack type play no proc effects. Reactive play needs
// ShowReactiveEffects, while non-reactive play goes ahead when either flag is set.
generic::Steps BattlerCardActionCore::PlayProcEffects(bool reactive, SourcePlaybackPtr playback) {
  BattlerCard* card = Card();
  if (card == nullptr || playback == nullptr || playback->AbilityResult == nullptr ||
      playback->AbilityResult->GetAbilityType() == battle_engine::AbilityType::PhysicalAttack)
    co_return;
  const std::vector<EffectTemplate>* effects = nullptr;
  if (reactive) {
    if (playback->ShowReactiveEffects) effects = &card->ReactiveProcEffects();
  } else if (playback->ShowNonReactiveEffects || playback->ShowReactiveEffects) {
    effects = &card->AbilityProcEffects();
  }
  if (effects == nullptr || effects->empty()) co_return;
  // The effects are gathered in one set that is yielded once; the raw card and list pointers are
  // not used after that suspension.
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& prefab : *effects) set->Add(GetEffectInstance(prefab, 0).Play(OwnParams()));
  co_yield set;
}

}  // namespace orvik::features::battler
