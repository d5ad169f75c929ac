#pragma once

#include <vector>

#include "battle_engine/round_result.h"
#include "features/battler/actions/playbacks.h"
#include "features/battler/card/snapshot_type.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::features::battler {

class BattlerCard;

// Plays a battle bonus change on the field's cards: each changed card takes its new status, stats and
// hit points, with its bonus effect, and its crash effect when the bonus kills it.
class BattlerBonusAction final : public platform::Component {
 public:
  // The pause between the end-of-step state and the shown state of one change.
  static constexpr float Delay = 0.6F;

  generic::Steps Process(battle_engine::BonusResult bonusResult, CardList cards);
  static void ChangeCard(const battle_engine::BonusDelta& delta, BattlerCard& card, SnapshotType type);
  generic::Steps ChangeCardRoutine(battle_engine::BonusDelta delta, generic::Ref<BattlerCard> card);
};

}  // namespace orvik::features::battler
