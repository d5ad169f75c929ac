/*
 * Turns an ability result into a playback record and plays that record as a sequence of coroutine
 * steps. SourceInitialize makes the record and lets FillSourcePlayback complete it; Play then
 * casts it back to its concrete type and hands it through PlayInterface to PlayTyped, which runs
 * the overridable routines in order. Init has to come before the record is made, because the
 * record stores the id of the card. The target routines are not part of that sequence and have to
 * be stepped separately with a record from TargetInitialize.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "features/battler/actions/card_action.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/effects/card_state_effects.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_set.h"
#include "platform/templates/fields.h"

namespace orvik::features::battler {

// GetTargetActionPairs casts to this class, and dynamic_cast needs the complete type wherever that
// template is instantiated.
class BattlerCardTestAction;

// An ability result as the kind an action plays, or null; the function sees it first when it is one.
struct BattlerAbilityResultExtensions {
  // A null result also gives null. The returned pointer shares ownership with the result and so
  // keeps it alive.
  template <class T>
  static std::shared_ptr<const T> To(const battle_engine::AbilityResultPtr& result,
                                     const std::function<void(const T&)>& onSuccessConversion = {}) {
    auto typed = std::dynamic_pointer_cast<const T>(result);
    if (typed != nullptr && onSuccessConversion) onSuccessConversion(*typed);
    return typed;
  }
};

// The parts every card action is built from that do not depend on its records.
class BattlerCardActionCore : public platform::Component, public IBattlerCardAction {
 public:
  BattlerBaseActionPhase _startPhase;
  BattlerBaseActionPhase _hitPhase;
  BattlerBaseActionPhase _returnPhase;
  BattlerBaseActionPhase _targetStartPhase;
  BattlerBaseActionPhase _targetHitPhase;
  BattlerBaseActionPhase _targetReturnPhase;
  // Both flags are copied into a record when it is made, so a later change affects new records
  // only. Turning off _showNonReactiveEffects alone does not silence non-reactive proc effects;
  // PlayProcEffects still plays them while the reactive flag is on.
  bool _showReactiveEffects = true;
  bool _showNonReactiveEffects = true;

  BattlerCard* Card() const override { return _card.Get(); }
  void Init(BattlerCard& card) override { _card = generic::Ref<BattlerCard>(&card); }
  std::vector<EffectTemplate> EffectsToPreload() const override;
  float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const override;

  static float GetPhaseDuration(const BattlerActionPhaseInstance* instance);
  static EffectsInstanceList GetEffectsInstance(
      const std::vector<BattlerActionEffectDescriptor>& descriptors);
  static BattlerActionEffectsInstance GetEffectInstance(const EffectTemplate& prefab, float delay);
  static PhaseInstancePtr GetPhaseInstance(const BattlerBaseActionPhase& phase);
  // The matching actions of the cards at `ids`, in order; a card with none gives its test action when
  // that is a T, and nothing otherwise.
  template <class T>
  static std::vector<T*> GetTargetActions(const std::vector<std::int32_t>& ids, const CardList& cards,
                                          std::int32_t abilityId);
  // The same, each action with the card position it belongs to: a card that gives none leaves no
  // entry, so per-target lists are paired by position, never by index.
  template <class T>
  static std::vector<std::pair<std::int32_t, T*>> GetTargetActionPairs(const std::vector<std::int32_t>& ids,
                                                                       const CardList& cards,
                                                                       std::int32_t abilityId);

  // The own parameters: this card, no target, forward, invoked by the source.
  BattlerActionEffectPlayParams OwnParams() const {
    return BattlerActionEffectPlayParams(Card(), nullptr, false, true, false);
  }

  static void Describe(platform::Fields<BattlerCardActionCore>& f);

 protected:
  static generic::Steps WaitForCardCrashed(generic::Ref<BattlerCard> card);
  static generic::Steps Action(std::function<void()> function);
  static generic::Steps PlayWithDelay(float delay, generic::Steps routine);
  generic::Steps PlayPhase(PhaseInstancePtr phase);
  generic::Steps PlayProcEffects(bool reactive, SourcePlaybackPtr playback);

 private:
  // Empty until Init; Card() then gives null and a new record gets source id 0.
  generic::Ref<BattlerCard> _card;
};

// The generic base of the card actions over their source and target records: it makes the records,
// plays the standard order of proc effects and start, hit and return phases, and times them.
template <class TSourcePlayback, class TTargetPlayback>
class BattlerCardBaseAction : public BattlerCardActionCore {
  static_assert(std::is_base_of_v<BattlerActionSourcePlayback, TSourcePlayback>);
  static_assert(std::is_base_of_v<BattlerActionTargetPlayback, TTargetPlayback>);

 public:
  using SourcePlayback = TSourcePlayback;
  using TargetPlayback = TTargetPlayback;
  using SourceView = std::shared_ptr<const TSourcePlayback>;
  using TargetView = std::shared_ptr<const TTargetPlayback>;

  SourcePlaybackPtr SourceInitialize(battle_engine::AbilityResultPtr result, const CardList& cards) final {
    return MakeSourcePlayback(std::move(result), cards);
  }
  // The flags are set before FillSourcePlayback so that an override can still read or change them;
  // once returned, the record is const and shared by the steps that play it.
  SourceView MakeSourcePlayback(battle_engine::AbilityResultPtr result, const CardList& cards) {
    auto playback = std::make_shared<TSourcePlayback>();
    playback->ShowReactiveEffects = _showReactiveEffects;
    playback->ShowNonReactiveEffects = _showNonReactiveEffects;
    FillSourcePlayback(*playback, result, cards);
    return playback;
  }
  TargetView TargetInitialize(battle_engine::AbilityResultPtr result, const CardList& cards,
                              BattlerCard* source, std::optional<battle_engine::StatMap> stats) {
    auto playback = std::make_shared<TTargetPlayback>();
    FillTargetPlayback(*playback, std::move(result), cards, source, std::move(stats));
    return playback;
  }

  // This is not a coroutine, so a record of another action's type throws at the call itself,
  // before any step runs. A null record is let through and ends quietly in PlayInterface.
  generic::Steps Play(bool reactive, SourcePlaybackPtr playback) final {
    auto typed = std::dynamic_pointer_cast<const TSourcePlayback>(playback);
    if (playback != nullptr && typed == nullptr) throw std::bad_cast();
    return PlayInterface(reactive, std::move(typed));
  }

 protected:
  // An override that adds target lists must also run this base version: without it the phases and
  // the result stay unset, and PlayPhase and PlayProcEffects skip what is null.
  virtual void FillSourcePlayback(TSourcePlayback& playback, const battle_engine::AbilityResultPtr& result,
                                  const CardList& cards) {
    playback.StartEffect = GetPhaseInstance(_startPhase);
    playback.HitEffect = GetPhaseInstance(_hitPhase);
    playback.ReturnEffect = GetPhaseInstance(_returnPhase);
    playback.AbilityResult = result;
    playback.Cards = cards;
    playback.SourceCardId = Card() != nullptr ? Card()->Id : 0;
  }
  virtual void FillTargetPlayback(TTargetPlayback& playback, battle_engine::AbilityResultPtr result,
                                  const CardList& cards, BattlerCard* source,
                                  std::optional<battle_engine::StatMap> stats) {
    playback.StartEffect = GetPhaseInstance(_targetStartPhase);
    playback.HitEffect = GetPhaseInstance(_targetHitPhase);
    playback.ReturnEffect = GetPhaseInstance(_targetReturnPhase);
    playback.Source = generic::Ref<BattlerCard>(source);
    playback.Stats = std::move(stats);
    playback.AbilityResult = std::move(result);
    playback.Cards = cards;
  }

  // The standard order: the end-of-step change, the proc effects, then the three phases.
  virtual generic::Steps PlayTyped(bool reactive, SourceView playback) {
    // This runs before the first co_yield, so the snapshot changes ahead of every effect yielded
    // below. An override of PlayTyped that does not call this version has to invoke the callback
    // itself.
    if (playback->SnapshotAlterationAction) playback->SnapshotAlterationAction(SnapshotType::Target);
    co_yield PlayProcEffects(reactive, playback);
    co_yield StartRoutine(playback);
    co_yield HitRoutine(playback);
    co_yield ReturnRoutine(playback);
  }
  // These three read the record without a null check, relying on PlayInterface to have stopped a
  // null one.
  virtual generic::Steps StartRoutine(SourceView playback) { return PlayPhase(playback->StartEffect); }
  virtual generic::Steps HitRoutine(SourceView playback) { return PlayPhase(playback->HitEffect); }
  virtual generic::Steps ReturnRoutine(SourceView playback) { return PlayPhase(playback->ReturnEffect); }

 public:
  // No null check guards the target routines, so the caller must pass a real record. The base
  // version of the hit routine ignores alterSnapshot; acting on it is left to overrides.
  virtual generic::Steps TargetStartRoutine(TargetView playback) { return PlayPhase(playback->StartEffect); }
  virtual generic::Steps TargetHitRoutine(TargetView playback, bool /*alterSnapshot*/) {
    return PlayPhase(playback->HitEffect);
  }
  virtual generic::Steps TargetReturnRoutine(TargetView playback) {
    return PlayPhase(playback->ReturnEffect);
  }

 private:
  generic::Steps PlayInterface(bool reactive, SourceView playback) {
    // A reactive play gives up one frame first, even when the record turns out to be null.
    if (reactive) co_yield generic::NextFrame();
    if (playback == nullptr) co_return;
    co_yield PlayTyped(reactive, playback);
  }
};

// Ids out of range and empty cards are skipped, and a repeated id gives a repeated pair. With four
// cards and ids {2, 7, 0}, where cards 2 and 0 have actions a and b, the result is (2, a), (0, b):
// b sits at index 1 although its id was at index 2.
template <class T>
std::vector<std::pair<std::int32_t, T*>> BattlerCardActionCore::GetTargetActionPairs(
    const std::vector<std::int32_t>& ids, const CardList& cards, std::int32_t abilityId) {
  std::vector<std::pair<std::int32_t, T*>> out;
  for (std::int32_t id : ids) {
    if (id < 0 || static_cast<std::size_t>(id) >= cards.size()) continue;
    BattlerCard* card = cards[static_cast<std::size_t>(id)].Get();
    if (card == nullptr) continue;
    if (T* action = card->GetAction<T>(abilityId)) {
      out.emplace_back(id, action);
      continue;
    }
    // The fallback searches the card's node, inactive objects included, and accepts the T it finds
    // only if that object is also a test action; another T is dropped and the card leaves no
    // entry.
    if (auto* test = card->OwnerNode().GetComponentInChildren<T>(platform::Search::IncludeInactive);
        test != nullptr && dynamic_cast<BattlerCardTestAction*>(test) != nullptr) {
      out.emplace_back(id, test);
    }
  }
  return out;
}

// The positions are discarded here, so entry i need not belong to ids[i]; use the pairs when hits
// or other per-target data must be matched to the actions.
template <class T>
std::vector<T*> BattlerCardActionCore::GetTargetActions(const std::vector<std::int32_t>& ids,
                                                        const CardList& cards, std::int32_t abilityId) {
  std::vector<T*> out;
  for (const auto& [id, action] : GetTargetActionPairs<T>(ids, cards, abilityId)) out.push_back(action);
  return out;
}

}  // namespace orvik::features::battler
