#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle_engine/effect_results.h"
#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

// The look that goes with one kind of lasting effect.
struct EffectPrefab {
  std::int64_t _type = 0;
  EffectTemplate _effect;
  static void Describe(platform::Fields<EffectPrefab>& f);
};

// The tick's record on the card that carries the effect.
class BattlerEffectActionSourcePlaybeck final : public BattlerActionSourcePlayback {
 public:
  std::vector<std::shared_ptr<IBattlerActionTargetPlayback>> _targets;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override { return {_targets.begin(), _targets.end()}; }
};
using IBattlerEffectActionSourcePlaybeck = const BattlerEffectActionSourcePlaybeck;

// The tick of a lasting effect on the card that carries it: its damage, healing or new effect list,
// with the effect's look, and a pause after the kinds that change hit points.
class BattlerCardEffectAction final
    : public BattlerCardBaseAction<BattlerEffectActionSourcePlaybeck, BattlerActionTargetPlayback> {
 public:
  std::vector<EffectPrefab> _effects;

  static bool HasDelay(battle_engine::Effect effect);
  using BattlerCardBaseAction::TargetInitialize;
  std::shared_ptr<IBattlerActionTargetPlayback> TargetInitialize(
      std::shared_ptr<const battle_engine::AbstractEffectResult> result, const CardList& cards,
      BattlerCard* source);
  static void Describe(platform::Fields<BattlerCardEffectAction>& f);

 protected:
  void FillSourcePlayback(BattlerEffectActionSourcePlaybeck& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

}  // namespace orvik::features::battler
