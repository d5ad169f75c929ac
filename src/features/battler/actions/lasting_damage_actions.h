#pragma once
// The actions that damage cards through a lasting status rather than a plain attack: burn, corruption,
// decay and devour. Each shows its hits through the own card's attack action.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"

namespace orvik::features::battler {

class BattlerCardBurnAction;
class BattlerCardCorruptionAction;

// The burned cards in log order, each with its burn record and its own attack action.
class BattlerBurnActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<std::shared_ptr<const battle_engine::BurnData>> Targets;
  battle_engine::StatType HitType = battle_engine::StatType::ATK;
  // The burned cards' own burn actions: a burn plays every burned card's side itself, so this stays
  // empty, and each burned card's record is the acting action's own.
  std::vector<BattlerCardBurnAction*> TargetBurnActions;
  std::vector<std::shared_ptr<IBattlerSimpleActionTargetPlayback>> TargetBurnPlaybacks;
  std::vector<BattlerCardAttackAction*> TargetAttackActions;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetBurnPlaybacks.begin(), TargetBurnPlaybacks.end()};
  }
};
using IBattlerBurnActionSourcePlayback = const BattlerBurnActionSourcePlayback;

// The corrupted cards in log order; an entry of the action lists is empty where the card has none.
class BattlerCorruptionActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<std::shared_ptr<const battle_engine::CorruptionData>> Targets;
  battle_engine::StatType HitType = battle_engine::StatType::ATK;
  std::vector<BattlerCardCorruptionAction*> TargetCorruptionActions;
  std::vector<std::shared_ptr<IBattlerSimpleActionTargetPlayback>> TargetCorruptionPlaybacks;
  std::vector<BattlerCardAttackAction*> TargetAttackActions;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override;
};
using IBattlerCorruptionActionSourcePlayback = const BattlerCorruptionActionSourcePlayback;

class BattlerDecayActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::shared_ptr<const battle_engine::DecayResult> DecayResult;
};
using IBattlerDecayActionSourcePlayback = const BattlerDecayActionSourcePlayback;

// The devoured cards in log order, each with its devour record, attack action and attack record, and
// the looks of the own attack.
class BattlerDevourActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::shared_ptr<const battle_engine::DevourResult> DevourResult;
  // The devoured cards of the result, aligned with the lists below.
  std::vector<std::shared_ptr<const battle_engine::DevourData>> Targets;
  std::vector<std::shared_ptr<IBattlerSimpleActionTargetPlayback>> TargetDevourPlaybacks;
  std::vector<BattlerCardAttackAction*> TargetAttackActions;
  std::vector<std::shared_ptr<IBattlerAttackActionTargetPlayback>> TargetAttackPlaybacks;
  std::vector<EffectTemplate> AttackEffect;
  generic::Ref<SeparateBattlerEffectDescriptor> SeparateEffect;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetDevourPlaybacks.begin(), TargetDevourPlaybacks.end()};
  }
};
using IBattlerDevourActionSourcePlayback = const BattlerDevourActionSourcePlayback;

// The parts the four actions share: the own card's attack action and the attack hit through it.
class BattlerLastingDamageActions {
 public:
  // The card's action for a plain attack, when it is the attack action.
  static BattlerCardAttackAction* AttackActionOf(const BattlerCard* card);
  // Starts a routine on the card's effect executor, where it runs on its own.
  static void StartOn(BattlerCard* card, generic::Steps body);
};

// Burns struck cards: each takes the attack down to its hit, and after the burn delay the burn down to
// its hit points after burning, unless the attack already killed it.
class BattlerCardBurnAction final
    : public BattlerCardBaseAction<BattlerBurnActionSourcePlayback, BattlerSimpleActionTargetPlayback> {
 public:
  generic::Ref<SeparateBattlerEffectDescriptor> _effect;
  float _shieldDelay = -1;

  std::vector<EffectTemplate> EffectsToPreload() const override;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardBurnAction>& f);

 protected:
  void FillSourcePlayback(BattlerBurnActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;

 private:
  generic::Steps OneTargetRoutine(SourceView playback, std::size_t i, float delay, float constDelay,
                                  float burnDelay);
  generic::Ref<BattlerCardAttackAction> _attackAction;
};

// Corrupts struck cards: one attack hit straight to the hit points after the corruption.
class BattlerCardCorruptionAction final
    : public BattlerCardBaseAction<BattlerCorruptionActionSourcePlayback, BattlerSimpleActionTargetPlayback> {
 public:
  static constexpr float ShieldDelay = 1.5F;
  generic::Ref<SeparateBattlerEffectDescriptor> _separateEffect;

  // This card's record as a corrupted card: the card itself, with no change of its own.
  std::shared_ptr<IBattlerSimpleActionTargetPlayback> TargetPlaybackOf(battle_engine::AbilityResultPtr result,
                                                                       const CardList& cards,
                                                                       BattlerCard* source);
  std::vector<EffectTemplate> EffectsToPreload() const override;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  static void Describe(platform::Fields<BattlerCardCorruptionAction>& f);

 protected:
  void FillSourcePlayback(BattlerCorruptionActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;

 private:
  generic::Steps OneTargetRoutine(SourceView playback, std::size_t i, float changeDelay, float delay);
  generic::Ref<BattlerCardAttackAction> _attackAction;
};

// Decays struck cards: their hits and stats one frame apart, and the decaying card's gained stats once,
// after the last of them.
class BattlerCardDecayAction
    : public BattlerCardBaseAction<BattlerDecayActionSourcePlayback, BattlerSimpleActionTargetPlayback> {
 public:
  generic::Ref<SeparateBattlerEffectDescriptor> _effect;

  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  static void Describe(platform::Fields<BattlerCardDecayAction>& f);

 protected:
  void FillSourcePlayback(BattlerDecayActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;

 private:
  generic::Steps OneTargetRoutine(SourceView playback, std::shared_ptr<const battle_engine::DecayData> data,
                                  std::size_t i, float delay);
};

// Devours cards one after another: each is struck, and the devourer takes its stats and is cured.
class BattlerCardDevourAction
    : public BattlerCardBaseAction<BattlerDevourActionSourcePlayback, BattlerSimpleActionTargetPlayback> {
 public:
  static constexpr float SeparateWisExtraDelay = 0.3F;
  float _shieldDelay = -1;
  bool _fillTargetEffect = true;
  bool _tryPlaySeparateWisEffect = true;

  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  static void Describe(platform::Fields<BattlerCardDevourAction>& f);

 protected:
  void FillSourcePlayback(BattlerDevourActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  // Each devoured card plays its own hit and return inside the start.
  generic::Steps HitRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;

 private:
  generic::Steps OneTargetRoutine(SourceView playback, std::size_t i);
  generic::Steps SeparateWisRoutine(SourceView playback, generic::Ref<BattlerCard> target);
  generic::Ref<BattlerCardAttackAction> _attackAction;
};

}  // namespace orvik::features::battler
