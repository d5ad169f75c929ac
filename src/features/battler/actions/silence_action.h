#pragma once

#include <memory>
#include <vector>

#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

class BattlerCardSilenceAction;

// The silenced cards' own silence actions and their records, paired by index.
class BattlerSilenceActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<BattlerCardSilenceAction*> TargetActions;
  std::vector<std::shared_ptr<IBattlerActionTargetPlayback>> TargetPlaybacks;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetPlaybacks.begin(), TargetPlaybacks.end()};
  }
};
using IBattlerSilenceActionSourcePlayback = const BattlerSilenceActionSourcePlayback;

// Silences listed cards, or the whole field: each takes its new status mask, first in the end state
// and then, at the hit, on the shown card.
class BattlerCardSilenceAction final
    : public BattlerCardBaseAction<BattlerSilenceActionSourcePlayback, BattlerActionTargetPlayback> {
 protected:
  void FillSourcePlayback(BattlerSilenceActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

}  // namespace orvik::features::battler
