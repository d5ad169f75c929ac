#pragma once
// The actions that kill cards of the acting card's own side, and the card's own packed passive changes:
// the sacrifice (the acting card gains what it took), the ally-status sacrifice (the sacrificed cards
// crash, the acting card stays as it is) and the self-packed result shown on the card itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "features/battler/actions/base_action.h"
#include "features/battler/actions/playbacks.h"

namespace orvik::features::battler {

class BattlerCardSacrificeAction;
class BattlerCardSacrificeAllyStatusAction;
class BattlerCardSelfPackedAction;

using BattlerSacrificeActionSourcePlayback =
    BattlerSacrificeActionSourcePlaybackT<BattlerCardSacrificeAction>;
using BattlerSacrificeAllyStatusActionSourcePlayback =
    BattlerSacrificeActionSourcePlaybackT<BattlerCardSacrificeAllyStatusAction>;

// The card's own packed changes: which of them the result carries, and their values.
class BattlerSelfPackedActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  battle_engine::CardStatusMask Status = battle_engine::CardStatusMask::None;
  std::int64_t Hp = 0;
  bool ChangeStats = false;
  bool ChangeStatus = false;
};
using IBattlerSelfPackedActionTargetPlayback = const BattlerSelfPackedActionTargetPlayback;

class BattlerSelfPackedActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  BattlerCardSelfPackedAction* Target = nullptr;
  std::shared_ptr<IBattlerSelfPackedActionTargetPlayback> TargetPlayback;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    if (TargetPlayback == nullptr) return {};
    return {TargetPlayback};
  }
};
using IBattlerSelfPackedActionSourcePlayback = const BattlerSelfPackedActionSourcePlayback;

// Kills the listed cards, which drop to nothing and vanish, and then shows the acting card's gain.
class BattlerCardSacrificeAction : public BattlerCardBaseAction<BattlerSacrificeActionSourcePlayback,
                                                                BattlerSacrificeActionTargetPlayback> {
 public:
  // The killed slots of a sacrifice or ally-status sacrifice; empty for any other result.
  static std::vector<std::int32_t> ParseTargets(const battle_engine::AbilityResultPtr& result);
  // The acting card's new stats and hit points, given only by a sacrifice.
  static std::optional<battle_engine::StatMap> ParseStats(const battle_engine::AbilityResultPtr& result);
  static std::optional<std::int64_t> ParseHp(const battle_engine::AbilityResultPtr& result);

  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;

 protected:
  void FillSourcePlayback(BattlerSacrificeActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  void FillTargetPlayback(BattlerSacrificeActionTargetPlayback& playback,
                          battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source,
                          std::optional<battle_engine::StatMap> stats) override;
  generic::Steps HitRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;
};

// Kills the listed cards, which crash; the acting card does not change.
class BattlerCardSacrificeAllyStatusAction
    : public BattlerCardBaseAction<BattlerSacrificeAllyStatusActionSourcePlayback,
                                   BattlerSacrificeActionTargetPlayback> {
 public:
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;

 protected:
  void FillSourcePlayback(BattlerSacrificeAllyStatusActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  void FillTargetPlayback(BattlerSacrificeActionTargetPlayback& playback,
                          battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source,
                          std::optional<battle_engine::StatMap> stats) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

// Shows one packed result of the card's own passive changes on the card, with the template's effects.
class BattlerCardSelfPackedAction final
    : public BattlerCardBaseAction<BattlerSelfPackedActionSourcePlayback,
                                   BattlerSelfPackedActionTargetPlayback> {
 public:
  std::vector<EffectTemplate> _effects;

  std::shared_ptr<IBattlerSelfPackedActionTargetPlayback> TargetInitialize(
      const battle_engine::AbilityResultPtr& result, BattlerCard* card, BattlerCard* source,
      const CardList& cards);
  std::vector<EffectTemplate> EffectsToPreload() const override;
  // The longest of the template's effects; the phases do not count.
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;
  generic::Steps TargetHitRoutine(TargetView playback, bool alterSnapshot) override;
  static void Describe(platform::Fields<BattlerCardSelfPackedAction>& f);

 protected:
  void FillSourcePlayback(BattlerSelfPackedActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps HitRoutine(SourceView playback) override;
};

}  // namespace orvik::features::battler
