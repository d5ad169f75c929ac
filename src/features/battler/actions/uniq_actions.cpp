#include "features/battler/actions/uniq_actions.h"

#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

// Buff.

const std::vector<std::int32_t>& BattlerCardUniqBuffStatsAction::AbilId() const {
  if (!_made) {
    _ids = {_abilityId};
    _made = true;
  }
  return _ids;
}

float BattlerCardUniqBuffStatsAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                                  std::int32_t heroId) const {
  return BattlerCardBuffStatsAction::GetDuration(playback, heroId) + ExtraDuration;
}

void BattlerCardUniqBuffStatsAction::Describe(platform::Fields<BattlerCardUniqBuffStatsAction>& f) {
  f.Optional("_abilityId", &BattlerCardUniqBuffStatsAction::_abilityId);
}

void BattlerCardUniqDebuffAction::Describe(platform::Fields<BattlerCardUniqDebuffAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqDebuffAction::_abilityIds);
}

void BattlerCardUniqDecayAction::Describe(platform::Fields<BattlerCardUniqDecayAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqDecayAction::_abilityIds);
}

void BattlerCardUniqMorphAction::Describe(platform::Fields<BattlerCardUniqMorphAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqMorphAction::_abilityIds);
}

// Devour.

void BattlerCardUniqDevourAction::Describe(platform::Fields<BattlerCardUniqDevourAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqDevourAction::_abilityIds)
      .Optional("_atkEffects", &BattlerCardUniqDevourAction::_atkEffects)
      .Optional("_separateEffects", &BattlerCardUniqDevourAction::_separateEffects);
}

void BattlerCardUniqDevourAction::FillSourcePlayback(BattlerDevourActionSourcePlayback& playback,
                                                     const battle_engine::AbilityResultPtr& result,
                                                     const CardList& cards) {
  // The own separate effect stands in for the wisdom look of the plain devour.
  _tryPlaySeparateWisEffect = false;
  BattlerCardDevourAction::FillSourcePlayback(playback, result, cards);
  playback.AttackEffect = _atkEffects;
  playback.ShowReactiveEffects = false;
  playback.ShowNonReactiveEffects = false;
}

generic::Steps BattlerCardUniqDevourAction::StartRoutine(SourceView pl) {
  if (SeparateBattlerEffectDescriptor* effect = _separateEffects.Get()) {
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
    for (const auto& data : pl->Targets) settings.Targets.emplace_back(pl->CardAt(data->TargetCardId));
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), std::nullopt));
  }
  co_yield BattlerCardDevourAction::StartRoutine(pl);
}

// Rise.

void BattlerCardUniqRiseAction::Describe(platform::Fields<BattlerCardUniqRiseAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqRiseAction::_abilityIds)
      .Optional("_separateEffects", &BattlerCardUniqRiseAction::_separateEffects);
}

void BattlerCardUniqRiseAction::FillSourcePlayback(BattlerRiseActionSourcePlayback& playback,
                                                   const battle_engine::AbilityResultPtr& result,
                                                   const CardList& cards) {
  // The base fields only: the show flags stay the action's own.
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  playback.ReactAfterCrash = true;
  if (result == nullptr) return;
  FillTargets<BattlerCardUniqRiseAction>(playback, result, cards);
}

generic::Steps BattlerCardUniqRiseAction::StartRoutine(SourceView pl) {
  co_yield WaitForCardCrashed(generic::Ref<BattlerCard>(Card()));
  if (SeparateBattlerEffectDescriptor* effect = _separateEffects.Get(); effect != nullptr && pl->Data) {
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
    for (const auto& [slot, maker] : *pl->Data) settings.Targets.emplace_back(pl->CardAt(slot));
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), std::nullopt));
  }
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->StartEffect));
  if (pl->Data) {
    for (std::size_t i = 0; i < pl->TargetActions.size(); ++i) set->Add(CardRoutine(pl, i));
  }
  co_yield set;
}

}  // namespace orvik::features::battler
