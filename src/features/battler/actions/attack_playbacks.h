#pragma once

#include <memory>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/playbacks.h"

namespace orvik::features::battler {

class BattlerCardAttackAction;
class IBattlerCardAction;

// What the struck card plays at the hit, besides the common target fields.
class BattlerAttackActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  std::optional<std::vector<EffectTemplate>> EffectData;
};
using IBattlerAttackActionTargetPlayback = const BattlerAttackActionTargetPlayback;

// A plain attack: the struck card's attack action and record, and the reactions the hit sets off.
class BattlerAttackActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::shared_ptr<const battle_engine::PhysicalAttackResult> AttackResult;
  BattlerCardAttackAction* TargetAction = nullptr;
  std::shared_ptr<IBattlerAttackActionTargetPlayback> TargetPlayback;
  std::optional<std::vector<IBattlerCardAction*>> ReactiveActions;
  std::optional<std::vector<SourcePlaybackPtr>> ReactivePlaybacks;

  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    std::vector<PlaybackPtr> all;
    if (TargetPlayback != nullptr) all.push_back(TargetPlayback);
    if (ReactivePlaybacks) all.insert(all.end(), ReactivePlaybacks->begin(), ReactivePlaybacks->end());
    return all;
  }
};
using IBattlerAttackActionSourcePlayback = const BattlerAttackActionSourcePlayback;

}  // namespace orvik::features::battler
