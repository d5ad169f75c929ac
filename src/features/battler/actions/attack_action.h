/*
 * Holds the look rules of an attack, keyed by hero, hit stat or ability, and plays the hit shown
 * with them. An acting card's attack action finds a rule with GetEffectGroup, turns it into
 * templates with GetEffect or GetAttackEffect, sends them off with StartRoutine and then calls the
 * HitRoutine template. That template runs on the attacker but is handed the struck card's action
 * and a record from that action's TargetInitialize, so the struck card plays its own part. Other
 * actions look this class up on a card instead of inheriting from it, so the methods they call are
 * public.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "features/battler/actions/attack_playbacks.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"
#include "generic/random/random.h"

namespace orvik::features::battler {

// The looks of an attack chosen by one rule.
struct EffectGroupByRule {
  // When set, a bonus attack starts its targets' routines in one set; when false, it finishes one
  // target before the next begins. EmptyEffectGroup keeps this default, so it takes the one-by-one
  // path.
  bool _playParallelAtkBonus = false;
  // The step between neighbouring targets in the parallel case: target j, counted from 0, waits j
  // times this value, so 0.2 gives 0, 0.2 and 0.4 for three targets.
  float _playParallelAtkBonusDelay = 0;
  float _shieldDelay = -1;
  std::vector<BattlerAttackActionEffectGroup> _effectGroups;
  // Mutable, so a const member function can write it even though callers hold the rule through a
  // pointer to const. Const on a rule therefore does not promise that its contents stay unchanged.
  mutable std::vector<std::size_t> _indices;

  bool PlayParallelInAtkBonus() const { return _playParallelAtkBonus; }
  float PlayParallelInAtkBonusDelay() const { return _playParallelAtkBonusDelay; }
  float ShieldDelay() const { return _shieldDelay; }
  const std::vector<BattlerAttackActionEffectGroup>& EffectGroups() const { return _effectGroups; }
  const BattlerAttackActionEffectGroup* GetRandomEffectGroup() const;
  std::vector<const BattlerAttackActionEffectGroup*> GetShuffledEffectGroups(std::size_t count) const;
};

// The rule that stands for no effects at all, given while effects are skipped.
struct EmptyEffectGroup final : EffectGroupByRule {};

struct EffectGroupByHeroId : EffectGroupByRule {
  std::vector<std::int32_t> _heroIds;
  static void Describe(platform::Fields<EffectGroupByHeroId>& f);
};
struct EffectGroupByHitType : EffectGroupByRule {
  battle_engine::StatType _hitType = battle_engine::StatType::ATK;
  static void Describe(platform::Fields<EffectGroupByHitType>& f);
};
struct EffectGroupByAbilityId : EffectGroupByRule {
  std::vector<std::int32_t> _abilities;
  static void Describe(platform::Fields<EffectGroupByAbilityId>& f);
};

// A plain attack, and the hit machinery that every damaging action shares: the looks chosen by rule,
// the struck card's record with its change, the reactions around the hit, and the crash.
class BattlerCardAttackAction
    : public BattlerCardBaseAction<BattlerAttackActionSourcePlayback, BattlerAttackActionTargetPlayback> {
 public:
  std::vector<EffectGroupByHeroId> _effectGroupsByHeroId;
  std::vector<EffectGroupByHitType> _effectGroupsByHitType;
  std::vector<EffectGroupByAbilityId> _effectGroupsByAbilityId;
  generic::Ref<SeparateBattlerEffectDescriptor> _wisEffect;
  generic::Ref<SeparateBattlerEffectDescriptor> _atkEffect;

  // The ability ids that borrow the rule of the first of them.
  static const std::vector<std::int32_t>& Rings();
  static constexpr std::int32_t RingsKeyId = 5031600;
  static float PlainShieldDelay(battle_engine::StatType hitStat);

  void PreloadEffects();
  // The rule of an attack; without one, `sepEffect` is the fallback descriptor of the hit stat.
  const EffectGroupByRule* GetEffectGroup(std::int32_t heroId, battle_engine::StatType hitStatType,
                                          std::int32_t abilityId,
                                          SeparateBattlerEffectDescriptor** sepEffect) const;
  // The bonus attack asks with `source` true for the look it sends off and strikes with, and with
  // false for the struck side when it works out a duration. A caller that needs the same look
  // twice keeps the returned list.
  static std::vector<EffectTemplate> GetEffect(const EffectGroupByRule* group, bool source);
  std::vector<EffectTemplate> GetAttackEffect(std::int32_t heroId, battle_engine::StatType hitStatType,
                                              bool source, std::int32_t abilityId,
                                              SeparateBattlerEffectDescriptor** separateEffect) const;

  // Called on the struck card's attack action, not the attacker's. Callers use the result without
  // a null check, so it has to be a record even for a null ability result and a hero id of -1,
  // which the ally bomb passes.
  std::shared_ptr<IBattlerAttackActionTargetPlayback> TargetInitialize(
      BattlerCard* source, std::int32_t heroId, battle_engine::StatType hitStatType, BattlerCard* sourceCard,
      battle_engine::AbilityResultPtr abilityResult, const CardList& cards, battle_engine::HitPtr hit,
      bool fillEffect, std::optional<float> shieldDelay);

  // Plays attack effects from this card toward a target, side by side.
  generic::Steps StartRoutine(std::vector<EffectTemplate> effect, generic::Ref<BattlerCard> targetCard);
  using BattlerCardBaseAction::HitRoutine;
  using BattlerCardBaseAction::StartRoutine;
  // The shared hit on the target action's card: crash, attack effects backward, the target's hit.
  template <class TAction>
  generic::Steps HitRoutine(TAction* targetAction,
                            std::shared_ptr<const typename TAction::TargetPlayback> targetPlayback,
                            std::vector<EffectTemplate> effect, battle_engine::HitPtr hit,
                            bool waitBeforeCrash, bool switchSourceTarget, bool isBackward,
                            bool hasReactives);
  // HitRoutine passes a null `card` when the struck card has no attack action.
  void Crash(std::int64_t hp, BattlerCard* card);

  // The bonus attack multiplies or staggers this by its number of targets, so the result has to
  // cover a single target.
  float GetDuration(battle_engine::StatType stat, const std::vector<EffectTemplate>& sourceEffects,
                    const std::optional<std::vector<EffectTemplate>>& targetEffects, std::int32_t abilityId,
                    std::int32_t heroId) const;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  std::vector<EffectTemplate> EffectsToPreload() const override;
  std::vector<EffectTemplate> GetEffectGroupsByHeroId() const;
  std::vector<EffectTemplate> GetEffectGroupsByHitType() const;
  std::vector<EffectTemplate> GetEffectGroupsByAbilityId() const;

  // HitRoutine calls this on the struck card's action through TAction, which may be another class,
  // so it has to stay public.
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;

  static void Describe(platform::Fields<BattlerCardAttackAction>& f);

 protected:
  void FillSourcePlayback(BattlerAttackActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;

 private:
  generic::Steps PlayEffectsSideBySide(std::vector<EffectTemplate> effects,
                                       BattlerActionEffectPlayParams params);
  generic::Steps TargetPhaseHit(TargetView playback);
  void StartOnExecutor(generic::Steps body);

  // The maps do not own the rules: a pointer is good only while its rule stays in place. A rule
  // held by value in a vector moves when that vector grows, so such a vector must not change once
  // its elements are mapped.
  std::map<std::int32_t, const EffectGroupByRule*> _effectGroupByHeroId;
  std::map<battle_engine::StatType, const EffectGroupByRule*> _effectGroupByHitType;
  std::map<std::int32_t, const EffectGroupByRule*> _effectGroupByAbilityId;
  bool _preloaded = false;
};

// Effects, the struck card's part and its guild points go into one set and run together. A part
// with nothing to play is left out, and when none remains the routine ends without yielding.
template <class TAction>
generic::Steps BattlerCardAttackAction::HitRoutine(
    TAction* targetAction, std::shared_ptr<const typename TAction::TargetPlayback> targetPlayback,
    std::vector<EffectTemplate> effect, battle_engine::HitPtr hit, bool waitBeforeCrash,
    bool switchSourceTarget, bool isBackward, bool hasReactives) {
  BattlerCard* target = targetAction != nullptr ? targetAction->Card() : nullptr;
  // With `waitBeforeCrash` set, this routine does not call Crash at all. Otherwise the call comes
  // before the set is built, ahead of the effects.
  if (!waitBeforeCrash && hit != nullptr) Crash(hit->Hp, target);
  BattlerCard* effectSource = Card();
  BattlerCard* effectTarget = target;
  // Only the two ends of the effect change places; the crash, the record and the guild points
  // still belong to `target`.
  if (switchSourceTarget) std::swap(effectSource, effectTarget);
  auto set = std::make_shared<generic::RoutinesSet>();
  if (!effect.empty())
    set->Add(PlayEffectsSideBySide(
        std::move(effect),
        BattlerActionEffectPlayParams(effectSource, effectTarget, isBackward, true, false)));
  // `hasReactives` withholds both the snapshot change asked for here and the guild points below,
  // so a caller passing true gets neither from this routine.
  if (targetPlayback != nullptr && targetAction != nullptr)
    set->Add(targetAction->TargetHitRoutine(targetPlayback, !hasReactives));
  if (!hasReactives && target != nullptr && hit != nullptr)
    set->Add(target->HitGuildPoints(hit->GuildPoints, SnapshotType::Animated));
  if (!set->IsEmpty()) co_yield set;
}

}  // namespace orvik::features::battler
