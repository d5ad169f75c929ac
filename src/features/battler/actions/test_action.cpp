/*
 * Plays the three phases of an action on the acting card and its targets side by side, with the
 * targets taken from the list held by the action. Filling the playback collects the targets' own
 * test actions and a record for each, and one shared routine then plays any phase by pairing the
 * two by index. A separate effect, if set, starts along with the first phase.
 */
#include "features/battler/actions/test_action.h"

#include "features/battler/card/clearable_routine_executor.h"
#include "generic/routines/routine_executor.h"

namespace orvik::features::battler {

void BattlerCardTestAction::Describe(platform::Fields<BattlerCardTestAction>& f) {
  f.Optional("_effectDescriptor", &BattlerCardTestAction::_effectDescriptor);
}

void BattlerCardTestAction::FillSourcePlayback(BattlerTestActionSourcePlayback& playback,
                                               const battle_engine::AbilityResultPtr& result,
                                               const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  std::vector<std::int32_t> ids;
  for (const auto& target : Targets) {
    if (target) ids.push_back(target->Id);
  }
  playback.TargetActions = GetTargetActions<BattlerCardTestAction>(ids, cards, 0);
  for (auto* action : playback.TargetActions) {
    playback.TargetPlaybacks.push_back(action->TargetInitialize(result, cards, Card(), std::nullopt));
  }
}

generic::Steps BattlerCardTestAction::PlaySide(SourceView playback, Phase phase) {
  auto set = std::make_shared<generic::RoutinesSet>();
  const auto& own = phase == Phase::Start ? playback->StartEffect
                    : phase == Phase::Hit ? playback->HitEffect
                                          : playback->ReturnEffect;
  set->Add(PlayPhase(own));
  for (std::size_t i = 0; i < playback->TargetActions.size() && i < playback->TargetPlaybacks.size(); ++i) {
    auto* action = playback->TargetActions[i];
    const auto& target = playback->TargetPlaybacks[i];
    if (action == nullptr || target == nullptr) continue;
    switch (phase) {
      case Phase::Start:
        set->Add(action->TargetStartRoutine(target));
        break;
      case Phase::Hit:
        set->Add(action->TargetHitRoutine(target, false));
        break;
      case Phase::Return:
        set->Add(action->TargetReturnRoutine(target));
        break;
    }
  }
  co_yield set;
}

// Not a coroutine itself: the separate effect is handed over during this call, before the phase
// routine is created.
generic::Steps BattlerCardTestAction::StartRoutine(SourceView playback) {
  auto* descriptor = _effectDescriptor.Get();
  BattlerCard* card = Card();
  // A card without an executor of this kind loses only the separate effect; the phase still plays.
  auto* executor = card != nullptr ? dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor) : nullptr;
  if (descriptor != nullptr && executor != nullptr) {
    std::vector<std::int32_t> ids;
    for (const auto& target : Targets) {
      if (target) ids.push_back(target->Id);
    }
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(card), Targets, std::nullopt};
    // Goes to the card's executor instead of the phase's set, so the phase does not wait for the
    // effect to end and may finish before it.
    executor->StartRoutine(descriptor->Play(std::move(settings), descriptor->GetDelaysObj(ids)));
  }
  return PlaySide(std::move(playback), Phase::Start);
}
generic::Steps BattlerCardTestAction::HitRoutine(SourceView playback) {
  return PlaySide(std::move(playback), Phase::Hit);
}
generic::Steps BattlerCardTestAction::ReturnRoutine(SourceView playback) {
  return PlaySide(std::move(playback), Phase::Return);
}

}  // namespace orvik::features::battler
