#pragma once
// The attacks that strike several cards, heal the attacker or throw cards: attack all, the vampiric
// attack, the bomb and the bomb with an ally. Every hit is shown by the attack action.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"
#include "features/battler/effects/projectile_effects.h"

namespace orvik::features::battler {

class BattlerCardAttackAllAction;
class BattlerCardAtkvampAction;

// The struck cards of one attack, in log order, with their attack actions (an empty entry where a
// card has none).
class BattlerMultiTargetSourcePlayback : public BattlerActionSourcePlayback {
 public:
  std::vector<battle_engine::HitPtr> Targets;
  battle_engine::StatType HitType = battle_engine::StatType::ATK;
  std::vector<BattlerCardAttackAction*> TargetAttackActions;
};

class BattlerAttackAllActionTargetPlayback final : public BattlerActionTargetPlayback {};
using IBattlerAttackAllActionTargetPlayback = const BattlerAttackAllActionTargetPlayback;

class BattlerAttackAllActionSourcePlayback final : public BattlerMultiTargetSourcePlayback {
 public:
  std::vector<BattlerCardAttackAllAction*> TargetActions;
  std::vector<std::shared_ptr<IBattlerAttackAllActionTargetPlayback>> TargetPlaybacks;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override;
};
using IBattlerAttackAllActionSourcePlayback = const BattlerAttackAllActionSourcePlayback;

class BattlerAtkvampActionTargetPlayback final : public BattlerActionTargetPlayback {};
using IBattlerAtkvampActionTargetPlayback = const BattlerAtkvampActionTargetPlayback;

class BattlerAtkvampActionSourcePlayback final : public BattlerMultiTargetSourcePlayback {
 public:
  std::vector<BattlerCardAtkvampAction*> TargetBonusActions;
  std::vector<std::shared_ptr<IBattlerAtkvampActionTargetPlayback>> TargetBonusActionsPlaybacks;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override;
};
using IBattlerAtkvampActionSourcePlayback = const BattlerAtkvampActionSourcePlayback;

class BattlerAtkBonusBombActionSourcePlayback final : public BattlerMultiTargetSourcePlayback {};
using IBattlerAtkBonusBombActionSourcePlayback = const BattlerAtkBonusBombActionSourcePlayback;

// The thrown allies and the hits they make, paired by index.
class BattlerAtkBonusBombAllyActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<std::int32_t> KilledCards;
  std::vector<battle_engine::HitPtr> HitResults;
  battle_engine::StatType HitSource = battle_engine::StatType::ATK;
  std::vector<BattlerCardAttackAction*> TargetAttackActions;
};
using IBattlerAtkBonusBombAllyActionSourcePlayback = const BattlerAtkBonusBombAllyActionSourcePlayback;

// Strikes every listed card: over the separate effect of the hit stat for wisdom and attack hits,
// else with the attack's looks one target after another or staggered by the hit stat's delay.
class BattlerCardAttackAllAction final : public BattlerCardBaseAction<BattlerAttackAllActionSourcePlayback,
                                                                      BattlerAttackAllActionTargetPlayback> {
 public:
  generic::Ref<SeparateBattlerEffectDescriptor> _wisAtkEffect;
  generic::Ref<SeparateBattlerEffectDescriptor> _physAtkEffect;
  float _parallelDelayAGI = 0.2F;
  float _parallelDelayDefault = 0.5F;

  float GetDelay(battle_engine::StatType hitSource) const;
  std::vector<EffectTemplate> EffectsToPreload() const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardAttackAllAction>& f);

 protected:
  void FillSourcePlayback(BattlerAttackAllActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  virtual generic::Steps OneTargetRoutine(SourceView playback, std::size_t i, float delay);
};

// Strikes the listed cards one after another and heals the attacker, whose new state shows at the
// return.
class BattlerCardAtkvampAction
    : public BattlerCardBaseAction<BattlerAtkvampActionSourcePlayback, BattlerAtkvampActionTargetPlayback> {
 public:
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;

 protected:
  void FillSourcePlayback(BattlerAtkvampActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;
  generic::Steps OneTargetRoutine(SourceView playback, std::size_t i);
};

// The bomber dies and hides while its blasts strike the listed cards, staggered.
class BattlerCardAtkBonusBombAction final
    : public BattlerCardBaseAction<BattlerAtkBonusBombActionSourcePlayback, BattlerActionTargetPlayback> {
 public:
  EffectTemplate _attackEffect;
  float _attackEffectDelay = 0;
  float _attackEffectInbetweenDelay = 0;
  float _cardHideDelay = 0;

  std::vector<EffectTemplate> EffectsToPreload() const override;
  static void Describe(platform::Fields<BattlerCardAtkBonusBombAction>& f);

 protected:
  void FillSourcePlayback(BattlerAtkBonusBombActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps OneTargetRoutine(SourceView playback, std::size_t i, float delay);

 private:
  generic::Steps HideSelf(SourceView playback);
  generic::Steps Blasts(SourceView playback);
};

// Throws allies at the listed cards: each ally dies and hides, flies to its target and strikes it.
class BattlerCardAtkBonusBombAllyAction final
    : public BattlerCardBaseAction<BattlerAtkBonusBombAllyActionSourcePlayback, BattlerActionTargetPlayback> {
 public:
  generic::Ref<SeparateBattlerEffectDescriptor> _casterToAllyEffects;
  BattlerEffectProjectile _allyProjectile;
  EffectTemplate _targetEffect;
  float _targetEffectDelay = 0;
  float _cardHideDelay = 0;
  float _hitDelay = 0;

  static void Describe(platform::Fields<BattlerCardAtkBonusBombAllyAction>& f);
  generic::Steps MakeAllyToTargetMove(generic::Ref<BattlerCard> ally, generic::Ref<BattlerCard> target);

 protected:
  void FillSourcePlayback(BattlerAtkBonusBombAllyActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;

 private:
  generic::Steps HideAlly(generic::Ref<BattlerCard> ally, float delay);
  generic::Steps StrikeBy(generic::Ref<BattlerCard> target,
                          std::shared_ptr<IBattlerAttackActionTargetPlayback> playback,
                          battle_engine::HitPtr hit, float delay);
};

}  // namespace orvik::features::battler
