#pragma once
// The actions that change cards' stats, hit points, ability chances or effects without an attack:
// buffs and debuffs, each played by the acting card and by every changed card's own action.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/base_action.h"

namespace orvik::features::battler {

class BattlerCardBuffStatsAction;
class BattlerCardDebuffAction;

// What one buffed card takes, and the look it shows while it does.
class BattlerBuffStatsActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  std::int64_t Hp = BattlerConstants::DefaultHp;
  std::optional<battle_engine::StatMap> BuffedStats;
  std::optional<battle_engine::EffectList> ChangedEffects;
  std::optional<double> BuffedProc;
  EffectTemplate Effect;
};
using IBattlerBuffStateActionTargetPlayback = const BattlerBuffStatsActionTargetPlayback;

// The buffed cards' own buff actions and their records, paired by index.
class BattlerBuffStatsActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<BattlerCardBuffStatsAction*> Targets;
  std::vector<std::shared_ptr<IBattlerBuffStateActionTargetPlayback>> TargetPlaybacks;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetPlaybacks.begin(), TargetPlaybacks.end()};
  }
};
using IBattlerBuffStatsActionSourcePlayback = const BattlerBuffStatsActionSourcePlayback;

class BattlerDebuffStatsActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  std::int64_t Hp = BattlerConstants::DefaultHp;
  std::optional<battle_engine::EffectList> ChangedEffects;
  std::optional<double> BuffedProc;
};
using IBattlerDebuffStatsActionTargetPlayback = const BattlerDebuffStatsActionTargetPlayback;

// The debuffed slots, their cards' debuff actions and records, and the acting card's own buff for
// what it absorbed.
class BattlerDebuffStatsActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::vector<std::int32_t> DebuffedCards;
  std::vector<BattlerCardDebuffAction*> Targets;
  std::vector<std::shared_ptr<IBattlerDebuffStatsActionTargetPlayback>> TargetPlaybacks;
  // What an absorbing debuff gives back to the acting card; empty for every other debuff.
  std::optional<std::int64_t> RecoveredHp;
  BattlerCardBuffStatsAction* SourceBuffAction = nullptr;
  std::shared_ptr<IBattlerBuffStateActionTargetPlayback> SourceBuffPlayback;
  // The debuffed cards' records, then the acting card's own gain, which comes last even when empty.
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    std::vector<PlaybackPtr> all(TargetPlaybacks.begin(), TargetPlaybacks.end());
    all.push_back(SourceBuffPlayback);
    return all;
  }
};
using IBattlerDebuffStatsActionSourcePlayback = const BattlerDebuffStatsActionSourcePlayback;

// Buffs, dispels, blessings, enchantments and chance buffs: each changed card takes its new state at
// its hit, shows the buff or dispel look, and crashes half a second later when nothing is left.
class BattlerCardBuffStatsAction : public BattlerCardBaseAction<BattlerBuffStatsActionSourcePlayback,
                                                                BattlerBuffStatsActionTargetPlayback> {
 public:
  EffectTemplate _buffEffect;
  EffectTemplate _dispelEffect;
  // The records a result's list of changed cards starts from; shared, so never changed.
  static const std::vector<battle_engine::BuffResult> EmptyBuffedCards;

  using BattlerCardBaseAction::TargetInitialize;
  std::shared_ptr<IBattlerBuffStateActionTargetPlayback> TargetInitialize(
      battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source, std::int64_t absHp,
      std::optional<battle_engine::StatMap> buffedStats, std::optional<battle_engine::EffectList> effects,
      std::optional<double> buffedProc);

  std::vector<EffectTemplate> EffectsToPreload() const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardBuffStatsAction>& f);

 protected:
  void FillSourcePlayback(BattlerBuffStatsActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

// Debuffs, absorbing debuffs, curses, ability theft and chance debuffs: each changed card's end state
// changes at once and its shown state at the hit, where it crashes at once when nothing is left.
class BattlerCardDebuffAction : public BattlerCardBaseAction<BattlerDebuffStatsActionSourcePlayback,
                                                             BattlerDebuffStatsActionTargetPlayback> {
 public:
  EffectTemplate _baseDebuffEffect;
  EffectTemplate _stealAbilityEffect;
  float _targetEffectDelay = 0;
  // The records a result's list of debuffed cards starts from; shared, so never changed.
  static const std::vector<battle_engine::BuffResult> EmptyDebuffedCards;

  using BattlerCardBaseAction::TargetInitialize;
  std::shared_ptr<IBattlerDebuffStatsActionTargetPlayback> TargetInitialize(
      battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source,
      const battle_engine::BuffResult& record, std::optional<battle_engine::EffectList> effects,
      std::optional<double> buffedProc);

  std::vector<EffectTemplate> EffectsToPreload() const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardDebuffAction>& f);

 protected:
  void FillSourcePlayback(BattlerDebuffStatsActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;

 private:
  generic::Steps TargetEffect(SourceView playback, std::int32_t slot);
};

}  // namespace orvik::features::battler
