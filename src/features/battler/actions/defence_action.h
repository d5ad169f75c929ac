#pragma once

#include <cstdint>
#include <vector>

#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

// The look that one defence plays on the defending card.
class BattlerDefenceActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  EffectTemplate Effect;
};
using IBattlerDefenceActionSourcePlayback = const BattlerDefenceActionSourcePlayback;

// The defence a card shows when it is attacked: it starts beside the attack, with no proc effects, in
// the iron look for the heroes that wear it and the plain one for everyone else.
class BattlerCardDefenceAction final
    : public BattlerCardBaseAction<BattlerDefenceActionSourcePlayback, BattlerActionTargetPlayback> {
 public:
  EffectTemplate _baseEffect;
  EffectTemplate _ironEffect;
  std::vector<std::int32_t> _ironHeroIds{422, 8422};

  std::vector<EffectTemplate> EffectsToPreload() const override;
  static void Describe(platform::Fields<BattlerCardDefenceAction>& f);

 protected:
  void FillSourcePlayback(BattlerDefenceActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
};

}  // namespace orvik::features::battler
