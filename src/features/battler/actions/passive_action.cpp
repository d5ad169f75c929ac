/*
 * Replaces the status masks of the cards that one result names, with an optional separate effect
 * as both the visual and the clock. The fill step reduces two kinds of result to one map of slot
 * to mask. The start routine then walks that map three times: for the effect's targets, for the
 * end state and, after the effect's model change delay, for the shown cards. Without the effect
 * both changes happen in one go and the reported duration is zero.
 */
#include "features/battler/actions/passive_action.h"

#include "features/battler/card/clearable_routine_executor.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;

void BattlerCardAddPassiveAction::Describe(platform::Fields<BattlerCardAddPassiveAction>& f) {
  f.Optional("_sepEffect", &BattlerCardAddPassiveAction::_sepEffect);
}

float BattlerCardAddPassiveAction::GetDuration(const IBattlerActionSourcePlayback&, std::int32_t) const {
  // The statuses change at the model change delay; the phases of the base are not part of the timeline.
  const auto* sep = _sepEffect.Get();
  return sep != nullptr ? sep->GetDuration() : 0.0F;
}

std::vector<EffectTemplate> BattlerCardAddPassiveAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  if (const auto* sep = _sepEffect.Get()) {
    auto own = sep->EffectsToPreload();
    all.insert(all.end(), own.begin(), own.end());
  }
  return all;
}

void BattlerCardAddPassiveAction::FillSourcePlayback(BattlerAddPassiveActionSourcePlayback& playback,
                                                     const battle_engine::AbilityResultPtr& result,
                                                     const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // The base fill runs for a null result too; the map then stays empty and no card's status
  // changes.
  if (result == nullptr) return;
  if (result->GetAbilityType() == AbilityType::AddPassive) {
    if (const auto* own = dynamic_cast<const battle_engine::AddPassiveResult*>(result.get());
        own != nullptr && Card() != nullptr)
      playback.StatusMasks.Set(Card()->Id, own->StatusMask);
  } else if (result->GetAbilityType() == AbilityType::AddOtherPassive) {
    if (const auto* others = dynamic_cast<const battle_engine::StatusMapResult*>(result.get()))
      playback.StatusMasks = others->Statuses;
  }
}

generic::Steps BattlerCardAddPassiveAction::StartRoutine(SourceView pl) {
  auto* sep = _sepEffect.Get();
  BattlerCard* self = Card();
  if (sep != nullptr && self != nullptr) {
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(self), {}, {}};
    // An empty slot is added as a null target, so the list keeps one entry for each mask.
    for (const auto& [slot, mask] : pl->StatusMasks) settings.Targets.emplace_back(pl->CardAt(slot));
    auto* executor = self->EffectExecutor != nullptr
                         ? dynamic_cast<generic::IRoutineExecutor*>(self->EffectExecutor)
                         : nullptr;
    // The effect is started on the card's executor and not yielded, so the waits below run beside
    // it.
    if (executor != nullptr) executor->StartRoutine(sep->Play(std::move(settings), std::nullopt));
  }
  for (const auto& [slot, mask] : pl->StatusMasks) {
    if (BattlerCard* card = pl->CardAt(slot)) card->SetStatus(mask, SnapshotType::Target);
  }
  // With a change delay of 0.4 and an after delay of 0.6, the shown masks change at 0.4 seconds
  // and the routine ends at about 1.0.
  const float change = sep != nullptr ? sep->GetModelChangeDelay(0) : 0.0F;
  if (change > 0) co_yield BattleWait::Seconds(change);
  // The cards are looked up again: one may have left the field meanwhile.
  for (const auto& [slot, mask] : pl->StatusMasks) {
    if (BattlerCard* card = pl->CardAt(slot)) card->SetStatus(mask, SnapshotType::Animated);
  }
  const float after = sep != nullptr ? sep->AfterEffectDelay() : 0.0F;
  if (after > 0) co_yield BattleWait::Seconds(after);
}

}  // namespace orvik::features::battler
