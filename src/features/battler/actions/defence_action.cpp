/*
 * Fills the defence's record and plays its opening phase. The look is settled while the record is
 * filled, and the start phase takes it from the record, so it does not consult the hero id again.
 */
#include "features/battler/actions/defence_action.h"

#include <algorithm>

namespace orvik::features::battler {

void BattlerCardDefenceAction::Describe(platform::Fields<BattlerCardDefenceAction>& f) {
  f.Optional("_baseEffect", &BattlerCardDefenceAction::_baseEffect)
      .Optional("_ironEffect", &BattlerCardDefenceAction::_ironEffect)
      .Optional("_ironHeroIds", &BattlerCardDefenceAction::_ironHeroIds);
}

std::vector<EffectTemplate> BattlerCardDefenceAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  // An unset look is left out, so the list gains at most two entries after the base action's own.
  for (const auto* look : {&_baseEffect, &_ironEffect}) {
    if (*look) all.push_back(*look);
  }
  return all;
}

void BattlerCardDefenceAction::FillSourcePlayback(BattlerDefenceActionSourcePlayback& playback,
                                                  const battle_engine::AbilityResultPtr& result,
                                                  const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  playback.ShowReactiveEffects = false;
  playback.ShowNonReactiveEffects = false;
  // The attack starts the defence beside its own start and does not wait for it.
  playback.ReactOnStart = true;
  // Without a card the id is 0. With the default list, hero 422 gets the iron look and hero 421
  // the plain one.
  const std::int32_t heroId = Card() != nullptr ? Card()->BattlerConfigId() : 0;
  const bool iron = std::find(_ironHeroIds.begin(), _ironHeroIds.end(), heroId) != _ironHeroIds.end();
  playback.Effect = iron ? _ironEffect : _baseEffect;
}

generic::Steps BattlerCardDefenceAction::StartRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  // The start effect's phase plays even when the chosen look is unset.
  if (pl->Effect) set->Add(GetEffectInstance(pl->Effect, 0).Play(OwnParams()));
  set->Add(PlayPhase(pl->StartEffect));
  co_yield set;
}

}  // namespace orvik::features::battler
