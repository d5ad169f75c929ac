#pragma once
// The records that one card action fills for one ability result before anything plays: the result,
// the battle's cards, the phases chosen, and the change that the result makes to the cards.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_result.h"
#include "battle_engine/card_config.h"
#include "features/battler/actions/action_phase.h"
#include "features/battler/card/snapshot_type.h"
#include "generic/lifetime/ref.h"

namespace orvik::features::battler {

class BattlerCard;
class BattlerCardTestAction;

using CardList = std::vector<generic::Ref<BattlerCard>>;
using SnapshotAlteration = std::function<void(SnapshotType)>;

class BattlerActionPlayback {
 public:
  virtual ~BattlerActionPlayback() = default;

  SnapshotAlteration SnapshotAlterationAction;
  battle_engine::AbilityResultPtr AbilityResult;
  CardList Cards;
  PhaseInstancePtr StartEffect;
  PhaseInstancePtr HitEffect;
  PhaseInstancePtr ReturnEffect;

  // The card at a position, or null past the end or for an empty slot.
  BattlerCard* CardAt(std::int32_t position) const;
};
// The read-only view that routines receive.
using IBattlerActionPlayback = const BattlerActionPlayback;
using PlaybackPtr = std::shared_ptr<IBattlerActionPlayback>;

class BattlerActionSourcePlayback : public BattlerActionPlayback {
 public:
  bool ShowReactiveEffects = true;
  bool ShowNonReactiveEffects = true;
  bool ReactOnStart = false;
  bool ReactAfterCrash = false;
  std::int32_t SourceCardId = 0;

  // The records of the other cards, in play order; the first one times the action.
  virtual std::vector<PlaybackPtr> TargetsPlaybacks() const { return {}; }
};
using IBattlerActionSourcePlayback = const BattlerActionSourcePlayback;
using SourcePlaybackPtr = std::shared_ptr<IBattlerActionSourcePlayback>;

class BattlerActionTargetPlayback : public BattlerActionPlayback {
 public:
  generic::Ref<BattlerCard> Source;
  std::optional<battle_engine::StatMap> Stats;
};
using IBattlerActionTargetPlayback = const BattlerActionTargetPlayback;

class BattlerSimpleActionTargetPlayback : public BattlerActionTargetPlayback {
 public:
  generic::Ref<BattlerCard> Target;
};
using IBattlerSimpleActionTargetPlayback = const BattlerSimpleActionTargetPlayback;

// The fallback action's record: the chosen cards' own test actions and their records.
class BattlerTestActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<BattlerCardTestAction*> TargetActions;
  std::vector<std::shared_ptr<IBattlerActionTargetPlayback>> TargetPlaybacks;
};
using IBattlerTestActionSourcePlayback = const BattlerTestActionSourcePlayback;

// A sacrificed card's record adds nothing to the common one.
class BattlerSacrificeActionTargetPlayback final : public BattlerActionTargetPlayback {};
using IBattlerSacrificeActionTargetPlayback = const BattlerSacrificeActionTargetPlayback;

// The record of a sacrifice over its kind of action: the sacrificed cards' actions and records.
template <class T>
class BattlerSacrificeActionSourcePlaybackT final : public BattlerActionSourcePlayback {
 public:
  std::vector<T*> TargetKillActions;
  std::vector<std::shared_ptr<IBattlerSacrificeActionTargetPlayback>> TargetKillActionsPlaybacks;
  std::vector<std::int32_t> Targets;

  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetKillActionsPlaybacks.begin(), TargetKillActionsPlaybacks.end()};
  }
};
template <class T>
using IBattlerSacrificeActionSourcePlayback = const BattlerSacrificeActionSourcePlaybackT<T>;

}  // namespace orvik::features::battler
