#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"

namespace orvik::features::battler {

class BattlerCardAttackBonusAction;

// What one struck card of a bonus attack takes besides the hit: a new status mask or effect list.
class BattlerAttackBonusActionTargetPlayback final : public BattlerSimpleActionTargetPlayback {};
using IBattlerAttackBonusActionTargetPlayback = const BattlerAttackBonusActionTargetPlayback;

// The struck cards of one bonus attack, in log order, with their bonus and attack actions and records.
// The lists are aligned with `Targets`: an entry is empty where the struck card has no such action.
class BattlerAttackBonusActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<battle_engine::HitPtr> Targets;
  battle_engine::StatType HitType = battle_engine::StatType::ATK;
  std::vector<BattlerCardAttackBonusAction*> TargetBonusActions;
  std::vector<std::shared_ptr<IBattlerAttackBonusActionTargetPlayback>> TargetBonusActionsPlaybacks;
  std::vector<BattlerCardAttackAction*> TargetAttackActions;
  std::optional<battler::SeparateDelays> SeparateDelays;

  std::vector<PlaybackPtr> TargetsPlaybacks() const override;
};
using IBattlerAttackBonusActionSourcePlayback = const BattlerAttackBonusActionSourcePlayback;

// Attacks that strike one or more cards with something attached to each hit (a status, effects, a
// dispel): every hit is shown by the attack action's looks, one target after another, side by side
// when the look says so, or over the separate effect when no look matches.
class BattlerCardAttackBonusAction : public BattlerCardBaseAction<BattlerAttackBonusActionSourcePlayback,
                                                                  BattlerAttackBonusActionTargetPlayback> {
 public:
  EffectTemplate _dispelEffect;
  float _separateWisStartDelay = 0;

  static float GetShieldDelay(battle_engine::StatType hitType);
  // The own card's attack action, which shows every hit; null when the card has none.
  BattlerCardAttackAction* AtkAction() const;

  using BattlerCardBaseAction::TargetInitialize;
  // The record of this card as the `index`th struck card; its change waits for the hit.
  std::shared_ptr<IBattlerAttackBonusActionTargetPlayback> TargetInitialize(
      const IBattlerAttackBonusActionSourcePlayback& sourcePlayback, BattlerCard* source,
      battle_engine::HitPtr hitResult, std::size_t index);

  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardAttackBonusAction>& f);

 protected:
  void FillSourcePlayback(BattlerAttackBonusActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  void Initialize(BattlerAttackBonusActionSourcePlayback& playback);
  generic::Steps StartRoutine(SourceView playback) override;
  virtual generic::Steps OneTargetRoutine(SourceView playback, const EffectGroupByRule* eff, std::size_t i);
  generic::Steps StartRoutineSeparate(SourceView playback, SeparateBattlerEffectDescriptor* separateEffect);
  generic::Steps OneTargetNoEffectRoutine(SourceView playback, std::size_t i, float delay,
                                          float afterwardDelay);

 private:
  const EffectGroupByRule* RuleOf(const IBattlerAttackBonusActionSourcePlayback& playback,
                                  SeparateBattlerEffectDescriptor** sep) const;
  std::shared_ptr<IBattlerAttackActionTargetPlayback> StruckPlayback(
      const IBattlerAttackBonusActionSourcePlayback& pl, std::size_t i, bool fillEffect);
  void StartDispel(BattlerCard* target) const;
};

}  // namespace orvik::features::battler
