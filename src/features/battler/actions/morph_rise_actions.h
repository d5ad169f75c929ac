#pragma once
// The actions that give a slot a new card: the morph turns cards on the field into another card, the
// rise makes a card appear in a slot. No card object is made: each slot's card takes new card data
// through its `OnSetData` hook.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/separate_effect.h"
#include "model/battler/card_data.h"

namespace orvik::features::battler {

class BattlerCardRiseAction;

// One morphed card: its new data and hit points, and the record it came from.
class BattlerMorphActionTargetPlayback final : public BattlerActionTargetPlayback {
 public:
  std::int64_t MorphedHp = 0;
  std::shared_ptr<const model::CardData> MorphedData;
  generic::Ref<BattlerCard> Target;
};
using IBattlerMorphActionTargetPlayback = const BattlerMorphActionTargetPlayback;

class BattlerMorphActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  // The slots the separate effect plays on.
  std::vector<std::int32_t> Targets;
  std::vector<std::shared_ptr<IBattlerMorphActionTargetPlayback>> TargetPlaybacks;
  std::int32_t ShapeshiftFromCardId = -1;
  std::vector<PlaybackPtr> TargetsPlaybacks() const override {
    return {TargetPlaybacks.begin(), TargetPlaybacks.end()};
  }
};
using IBattlerMorphActionSourcePlayback = const BattlerMorphActionSourcePlayback;

// Makes the card data of a risen card for a snapshot kind.
using ConfigDelegate = std::function<std::shared_ptr<const model::CardData>(SnapshotType)>;

// The risen cards: slot and data maker, each with its rise action and the record it came from, aligned.
class BattlerRiseActionSourcePlayback final : public BattlerActionSourcePlayback {
 public:
  std::optional<std::vector<std::pair<std::int32_t, ConfigDelegate>>> Data;
  std::vector<BattlerCardRiseAction*> TargetActions;
  std::vector<battle_engine::MorphPtr> Records;
  // Made in the start phase, so the duration counts the acting card's phases only.
  std::vector<std::shared_ptr<IBattlerActionTargetPlayback>> TargetPlaybacks;
};
using IBattlerRiseActionSourcePlayback = const BattlerRiseActionSourcePlayback;

// The steps both actions share once a card has new data.
struct BattlerNewCardSteps {
  // Gives back the owner and card id the card had before its new data.
  static void RestoreOwner(BattlerCard& card, const std::string& owner, std::int32_t cardId,
                           SnapshotType kind);
  // The record's opening self-buff, when it is the only opening.
  static void FinalAlteration(BattlerCard& card, SnapshotType kind, const battle_engine::MorphData* record,
                              bool dispatchHitEvent);
};

// Turns cards into another card: the new forms show in the return phase, and a form without hit
// points crashes.
class BattlerCardMorphAction
    : public BattlerCardBaseAction<BattlerMorphActionSourcePlayback, BattlerMorphActionTargetPlayback> {
 public:
  static constexpr float CrashDelay = 0.5F;
  generic::Ref<SeparateBattlerEffectDescriptor> _morphEffect;
  generic::Ref<SeparateBattlerEffectDescriptor> _multiparamEffect;
  generic::Ref<SeparateBattlerEffectDescriptor> _shapeshiftEffect;

  // The descriptor of the ability type.
  SeparateBattlerEffectDescriptor* GetEffect(battle_engine::AbilityType type) const;
  generic::Steps TargetReturnRoutine(TargetView playback) override;
  static void Describe(platform::Fields<BattlerCardMorphAction>& f);

 protected:
  void FillSourcePlayback(BattlerMorphActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;
  generic::Steps ReturnRoutine(SourceView playback) override;

 private:
  // The new form's data: the record's configuration with the base card's rarity, stars, valor, cap
  // and guild points, the morphed card's own unit count, and the configuration's full hit points.
  static std::shared_ptr<const model::CardData> GenerateCardData(const battle_engine::MorphData& record,
                                                                 const BattlerCard& base,
                                                                 const BattlerCard& morphed);
  std::shared_ptr<IBattlerMorphActionTargetPlayback> GetTargetPlayback(
      const battle_engine::AbilityResultPtr& result, const CardList& cards, battle_engine::MorphPtr record,
      BattlerCard* target, std::shared_ptr<const model::CardData> data);
};

// Makes cards appear: the end state takes them when the action starts, and each shows once its slot's
// previous card has finished crashing.
class BattlerCardRiseAction
    : public BattlerCardBaseAction<BattlerRiseActionSourcePlayback, BattlerActionTargetPlayback> {
 public:
  float _cardShowDelay = 0;

  // Whether a rise played as a reaction waits for the attacked card's crash.
  static bool ShouldReactAfterCrash(const battle_engine::AbilityResultPtr& result, std::int32_t ownSlot);
  static bool ShouldPlayStartEffects(battle_engine::AbilityType type);
  static void Describe(platform::Fields<BattlerCardRiseAction>& f);

 protected:
  void FillSourcePlayback(BattlerRiseActionSourcePlayback& playback,
                          const battle_engine::AbilityResultPtr& result, const CardList& cards) override;
  generic::Steps StartRoutine(SourceView playback) override;

  // The slots and data makers of the result's new cards with the records they came from; none for a
  // result of another kind.
  std::optional<std::vector<std::pair<std::int32_t, ConfigDelegate>>> GenerateConfigDelegates(
      const battle_engine::AbilityResultPtr& result, std::vector<battle_engine::MorphPtr>& records) const;
  // Keeps the new cards whose slot has a rise action `T`, and sets the rise change of their cards.
  template <class T>
  void FillTargets(BattlerRiseActionSourcePlayback& playback, const battle_engine::AbilityResultPtr& result,
                   const CardList& cards);
  static void SnapshotAlteration(BattlerCard& card, BattlerCard* source, const ConfigDelegate& maker,
                                 SnapshotType kind, const battle_engine::AbilityResultPtr& result);
  static void ChangeCardOwner(BattlerCard& card, SnapshotType kind,
                              const battle_engine::AbilityResultPtr& result, const std::string& oldOwner,
                              const std::string& sourceOwner);
  // A risen record's data for a kind: its configuration with the acting card's rarity, stars, valor,
  // cap and guild points, one unit and full hit points.
  static ConfigDelegate GenerateRiseDelegate(battle_engine::MorphPtr record,
                                             generic::Ref<BattlerCard> source);
  // A spawned record's data: its configuration with the record's own ranks, hit points and count.
  static ConfigDelegate GenerateSpawnDelegate(battle_engine::SpawnPtr record);
  // One new card: after its slot's crash it shows and plays its own start, and falls again without
  // hit points.
  generic::Steps CardRoutine(SourceView playback, std::size_t i);
  // After the show delay the card shows in its new form and plays its target start.
  generic::Steps ShowWithDelayAndStart(SourceView playback, std::size_t i, TargetView target);
  // A card shown without hit points crashes.
  static generic::Steps WaitMaybeDeadCard(generic::Ref<BattlerCard> card);

 private:
  static void SetRiseAlteration(BattlerRiseActionSourcePlayback& playback, BattlerCard* source);
};

template <class T>
void BattlerCardRiseAction::FillTargets(BattlerRiseActionSourcePlayback& playback,
                                        const battle_engine::AbilityResultPtr& result,
                                        const CardList& cards) {
  std::vector<battle_engine::MorphPtr> records;
  auto entries = GenerateConfigDelegates(result, records);
  if (!entries) return;
  playback.Data.emplace();
  // A slot without a card or a rise action drops out of every list together.
  for (std::size_t i = 0; i < entries->size(); ++i) {
    auto found = GetTargetActions<T>({(*entries)[i].first}, cards, result->AbilityId());
    if (found.empty()) continue;
    playback.Data->push_back((*entries)[i]);
    playback.TargetActions.push_back(found.front());
    playback.Records.push_back(records[i]);
  }
  SetRiseAlteration(playback, Card());
}

}  // namespace orvik::features::battler
