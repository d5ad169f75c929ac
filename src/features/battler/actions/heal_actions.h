#pragma once
// The actions that bring hit points back: heals of living cards and revivals of fallen ones. Each
// keeps the whole change of every card in its own record: the end states take it when the action
// starts and the shown ones at its hit.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

class BattlerCardHealAction;
class BattlerCardReviveAction;

class BattlerHealActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<BattlerCardHealAction*> TargetActions;
  std::vector<std::shared_ptr<IBattlerActionTargetPlayback>> TargetPlaybacks;
  battle_engine::CardMap<std::int64_t> HealedCards;
  std::optional<battle_engine::CardMap<battle_engine::EffectList>> ChangedEffects;
};
using IBattlerHealActionSourcePlayback = const BattlerHealActionSourcePlayback;

class BattlerReviveActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<BattlerCardReviveAction*> TargetActions;
  std::vector<std::shared_ptr<IBattlerActionTargetPlayback>> TargetPlaybacks;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetPlaybacks.begin(), TargetPlaybacks.end()};
  }
};
using IBattlerReviveActionSourcePlayback = const BattlerReviveActionSourcePlayback;

// Heals the listed cards to their new hit points, with the effect lists the heal leaves on them.
class BattlerCardHealAction final
    : public BattlerCardBaseAction<BattlerHealActionSourcePlayback, BattlerActionTargetPlayback> {
 protected:
  void FillSourcePlayback(BattlerHealActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

// Brings fallen cards back in their new form once their crash has ended; a revived card keeps its
// owner and card id, and takes its single opening buff at once.
class BattlerCardReviveAction final
    : public BattlerCardBaseAction<BattlerReviveActionSourcePlayback, BattlerActionTargetPlayback> {
 protected:
  void FillSourcePlayback(BattlerReviveActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps PlayTyped(bool reactive, SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;

 private:
  generic::Steps BasePlay(bool reactive, SourceView playback);
};

}  // namespace orvik::features::battler
