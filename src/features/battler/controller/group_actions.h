#pragma once
// Several cards striking one card in a row, played as one short scene: each attacker's own attack
// starts a tenth of a second after the previous one and the target's final state lands once.

#include <cstdint>
#include <memory>

#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "features/battler/card/snapshot_type.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class RoutinesSet;
}

namespace orvik::features::battler {

class BattlerCard;
class ICardActionController;

class BattlerSimpleGroupAction {
 public:
  // Applies a hit to one of the card's two states.
  static void SetupCardData(BattlerCard& target, const battle_engine::HitResult& hit, SnapshotType snapshot,
                            bool skipStrong);
  static generic::Steps Play(ICardActionController& controller,
                             std::shared_ptr<const battle_engine::SimpleGroupResult> group);
};

class BattlerAttackGroupAction {
 public:
  struct Prepared {
    std::shared_ptr<generic::RoutinesSet> Set;
    battle_engine::HitResult Hit;
    generic::Ref<BattlerCard> Target;
    float Duration = 0;
  };
  // The attackers' actions side by side; the target's end state takes the final hit at once.
  static Prepared InitActions(ICardActionController& controller,
                              const battle_engine::AttackGroupResult& group, float skipTime);
  // Runs the attackers, then shows the final hit and the crash of a target left with nothing.
  static generic::Steps Play(std::shared_ptr<generic::RoutinesSet> set, battle_engine::HitResult hit,
                             generic::Ref<BattlerCard> target);
};

}  // namespace orvik::features::battler
