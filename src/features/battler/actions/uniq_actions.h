#pragma once
// Card actions made for single abilities: each stands under the card's "UniqEffects" child, serves the
// ability ids it lists in place of the action of their type, and changes only what its own kind needs.

#include <cstdint>
#include <vector>

#include "features/battler/actions/attack_bonus_action.h"
#include "features/battler/actions/attack_variants.h"
#include "features/battler/actions/buff_actions.h"
#include "features/battler/actions/card_action.h"
#include "features/battler/actions/lasting_damage_actions.h"
#include "features/battler/actions/morph_rise_actions.h"
#include "features/battler/actions/separate_effect.h"

namespace orvik::features::battler {

// A buff of one ability, a little longer than the plain buff.
class BattlerCardUniqBuffStatsAction final : public BattlerCardBuffStatsAction,
                                             public IBattlerCardUniqAction {
 public:
  static constexpr float ExtraDuration = 0.2F;
  std::int32_t _abilityId = 0;

  const std::vector<std::int32_t>& AbilId() const override;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  static void Describe(platform::Fields<BattlerCardUniqBuffStatsAction>& f);

 private:
  mutable std::vector<std::int32_t> _ids;
  mutable bool _made = false;
};

class BattlerCardUniqDebuffAction final : public BattlerCardDebuffAction, public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  const std::vector<std::int32_t>& AbilId() const override { return _abilityIds; }
  static void Describe(platform::Fields<BattlerCardUniqDebuffAction>& f);
};

class BattlerCardUniqDecayAction final : public BattlerCardDecayAction, public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  const std::vector<std::int32_t>& AbilId() const override { return _abilityIds; }
  static void Describe(platform::Fields<BattlerCardUniqDecayAction>& f);
};

class BattlerCardUniqMorphAction final : public BattlerCardMorphAction, public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  const std::vector<std::int32_t>& AbilId() const override { return _abilityIds; }
  static void Describe(platform::Fields<BattlerCardUniqMorphAction>& f);
};

// A devour with its own attack looks and a separate effect over the devoured cards.
class BattlerCardUniqDevourAction final : public BattlerCardDevourAction, public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  std::vector<EffectTemplate> _atkEffects;
  generic::Ref<SeparateBattlerEffectDescriptor> _separateEffects;

  const std::vector<std::int32_t>& AbilId() const override { return _abilityIds; }
  static void Describe(platform::Fields<BattlerCardUniqDevourAction>& f);

 protected:
  void FillSourcePlayback(BattlerDevourActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
};

// A rise that always waits for the crash, with a separate effect over the new cards; its new cards play
// their side through their own unique rise of the same ability.
class BattlerCardUniqRiseAction final : public BattlerCardRiseAction, public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  generic::Ref<SeparateBattlerEffectDescriptor> _separateEffects;

  const std::vector<std::int32_t>& AbilId() const override { return _abilityIds; }
  static void Describe(platform::Fields<BattlerCardUniqRiseAction>& f);

 protected:
  void FillSourcePlayback(BattlerRiseActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
};

// An attack bonus of single abilities: the targets' changes and effects on its own delays and separate
// effect, all made final at the start.
class BattlerCardUniqAtkBonusAction final : public BattlerCardAttackBonusAction,
                                            public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  bool _invokedBySource = false;
  generic::Ref<SeparateBattlerEffectDescriptor> _separateEffects;
  generic::Ref<SeparateBetweenTargetsDelay> _delays;
  float _shieldDelay = -1;

  // The positive ids of the list.
  const std::vector<std::int32_t>& AbilId() const override;
  std::vector<EffectTemplate> EffectsToPreload() const override;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  static void Describe(platform::Fields<BattlerCardUniqAtkBonusAction>& f);

 protected:
  void FillSourcePlayback(BattlerAttackBonusActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  void FillTargetPlayback(BattlerAttackBonusActionTargetPlayback& playback,
                          battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source,
                          std::optional<battle_engine::StatMap> stats) override;
  generic::Steps StartRoutine(SourceView playback) override;

 private:
  generic::Steps TargetChange(SourceView playback, std::size_t i, float delay,
                              std::shared_ptr<IBattlerAttackActionTargetPlayback> struck);
  generic::Steps TargetEffect(SourceView playback, std::size_t i, float delay);
  static generic::Steps PlayThen(generic::Steps first, std::shared_ptr<generic::RoutinesSet> then);
  mutable std::vector<std::int32_t> _ids;
  mutable bool _made = false;
};

// A vampire attack of single abilities: every hit on its own descriptor's delays, and the attacker's
// heal shown once after the last.
class BattlerCardUniqAtkvampAction final : public BattlerCardAtkvampAction, public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> _abilityIds;
  generic::Ref<SeparateBattlerEffectDescriptor> _effectDescriptor;
  float _shieldDelay = -1;

  // The positive ids of the list.
  const std::vector<std::int32_t>& AbilId() const override;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardUniqAtkvampAction>& f);

 protected:
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;

 private:
  generic::Steps OneHit(SourceView playback, std::size_t i, float delay,
                        std::shared_ptr<IBattlerAttackActionTargetPlayback> struck);
  mutable std::vector<std::int32_t> _ids;
  mutable bool _made = false;
};

}  // namespace orvik::features::battler
