#pragma once

#include <vector>

#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"

namespace orvik::features::battler {

// The generic fallback action: plays the template's phases on the acting card and on chosen target
// cards and changes no card. The scene plays a result through it when the card has no action for it.
class BattlerCardTestAction final
    : public BattlerCardBaseAction<BattlerTestActionSourcePlayback, BattlerActionTargetPlayback> {
 public:
  // Started with the start phase and left to run on its own, from the acting card to the targets.
  generic::Ref<SeparateBattlerEffectDescriptor> _effectDescriptor;
  // The cards to play on; empty in a battle, filled by the battle tester.
  std::vector<generic::Ref<BattlerCard>> Targets;

  static void Describe(platform::Fields<BattlerCardTestAction>& f);

 protected:
  void FillSourcePlayback(BattlerTestActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;

 private:
  enum class Phase { Start, Hit, Return };
  generic::Steps PlaySide(SourceView playback, Phase phase);
};

}  // namespace orvik::features::battler
