#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

class BattlerCardBreakGuildpointsAction;

// What a card whose guild points are broken shows: its hit points after the break, or the keep value
// when the log carries none.
class BattlerBreakGuildPointsActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  std::int64_t Hp = BattlerConstants::DefaultHp;
};
using IBattlerBreakGuildPointsActionTargetPlayback = const BattlerBreakGuildPointsActionTargetPlayback;

// The broken cards' own break actions and their records, paired by index.
class BattlerBreakGuildPointsActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<BattlerCardBreakGuildpointsAction*> TargetActions;
  std::vector<std::shared_ptr<IBattlerBreakGuildPointsActionTargetPlayback>> TargetPlaybacks;

  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetPlaybacks.begin(), TargetPlaybacks.end()};
  }
};
using IBattlerBreakGuildPointsActionSourcePlayback = const BattlerBreakGuildPointsActionSourcePlayback;

// Breaks the guild points of the listed cards: each drops to none and takes its new stats and hit
// points, and a card left without hit points crashes at its hit.
class BattlerCardBreakGuildpointsAction final
    : public BattlerCardBaseAction<BattlerBreakGuildPointsActionSourcePlayback,
                                   BattlerBreakGuildPointsActionTargetPlayback> {
 public:
  using BattlerCardBaseAction::TargetInitialize;
  // The record of this card as a broken target; the end state changes at once.
  TargetView TargetInitialize(battle_engine::AbilityResultPtr result, const CardList& cards,
                              BattlerCard* source, std::int64_t hp,
                              std::optional<battle_engine::StatMap> stats);

  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;

 protected:
  void FillSourcePlayback(BattlerBreakGuildPointsActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

}  // namespace orvik::features::battler
