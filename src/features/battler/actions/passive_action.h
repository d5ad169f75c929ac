#pragma once

#include <cstdint>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"

namespace orvik::features::battler {

// The passive statuses that one result gives: card slot to its new status mask, in the log's order.
class BattlerAddPassiveActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  battle_engine::CardMap<battle_engine::CardStatusMask> StatusMasks;
};
using IBattlerAddPassiveActionSourcePlayback = const BattlerAddPassiveActionSourcePlayback;

// The status mask one card takes from a passive. The action makes none of these: its source record
// carries every card's mask, and the separate effect plays over them all at once.
class BattlerAddPassiveActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  battle_engine::CardStatusMask StatusMask = battle_engine::CardStatusMask::None;
};
using IBattlerAddPassiveActionTargetPlayback = const BattlerAddPassiveActionTargetPlayback;

// Gives passive statuses to the acting card or to others: the separate effect plays over them while
// their status masks are replaced, first in the end state and then, after the model change delay,
// on the shown card.
class BattlerCardAddPassiveAction final
    : public BattlerCardBaseAction<BattlerAddPassiveActionSourcePlayback,
                                   BattlerAddPassiveActionTargetPlayback> {
 public:
  generic::Ref<SeparateBattlerEffectDescriptor> _sepEffect;

  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  std::vector<EffectTemplate> EffectsToPreload() const override;
  static void Describe(platform::Fields<BattlerCardAddPassiveAction>& f);

 protected:
  void FillSourcePlayback(BattlerAddPassiveActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
};

}  // namespace orvik::features::battler
