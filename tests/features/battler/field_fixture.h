/*
 * Sets up cards that can play battle results without a battle scene. A test builds a Field and
 * then either runs a single action on a result passed through FromLog, or gives PlayRounds the
 * rounds that ReadLog parsed. Each card's place in the list is its id, which is how results are
 * matched to cards. The templates that cards ask for gather in the world's taken list, in order,
 * for the test to compare.
 */
#pragma once
// A field of cards with every action of the card template, effects taken from the templates, and the
// helpers that play stored battle logs through the actions their cards find.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "action_fixture.h"
#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "features/battler/actions/attack_bonus_action.h"
#include "features/battler/actions/attack_variants.h"
#include "features/battler/actions/break_guildpoints_action.h"
#include "features/battler/actions/buff_actions.h"
#include "features/battler/actions/defence_action.h"
#include "features/battler/actions/effect_action.h"
#include "features/battler/actions/heal_actions.h"
#include "features/battler/actions/lasting_damage_actions.h"
#include "features/battler/actions/morph_rise_actions.h"
#include "features/battler/actions/passive_action.h"
#include "features/battler/actions/sacrifice_actions.h"
#include "features/battler/actions/silence_action.h"
#include "features/battler/effects/card_state_effects.h"
#include "framework/core/logger.h"
#include "generic/json/json.h"

namespace orvik::features::battler::testing {

using battle_engine::AbilityType;
// Short names for the two snapshot types the tests write; starting values go to both, so that a
// card does not begin with its two states apart.
constexpr auto A = SnapshotType::Animated;
constexpr auto T = SnapshotType::Target;

// Reads a result back from the log's own form, as the round playback gets it.
inline battle_engine::AbilityResultPtr FromLog(const battle_engine::AbstractAbilityResult& result) {
  // The result is written to a dictionary and rebuilt as a new object, so an action sees only what
  // the log form carries, and a test may pass a temporary.
  return battle_engine::AbstractAbilityResult::AbilityResultFromDict(
      battle_engine::AbstractAbilityResult::ToDict(result));
}

// Cards of every kind of action this file plays, with their effects taken from the templates.
struct Field {
  // Declared before the cards, so the world is destroyed after the list that refers into it.
  ActionWorld world;
  CardList cards;
  platform::Node* looks = nullptr;

  // Card ids run from 0 to count - 1 and hero ids from firstHeroId, so Field(10) holds cards 0 to
  // 9 with heroes 10 to 19. The cards' effect functions hold this, so a Field must not be copied
  // or moved.
  explicit Field(int count, std::int32_t firstHeroId = 10,
                 const std::function<void(BattlerCardAttackAction&)>& attackSetup = {}) {
    looks = &world.scene->CreateRoot("Looks");
    for (int id = 0; id < count; ++id) {
      BattlerCard& card = world.MakeCard(id, 3, false);
      platform::Node& holder = card.OwnerNode().AddChild("Actions");
      auto& attack = holder.AddComponent<BattlerCardAttackAction>();
      // Runs once for each card, before Initialize, so the card is initialised with its attack
      // already configured. The test for an empty function matters because calling one throws.
      if (attackSetup) attackSetup(attack);
      holder.AddComponent<BattlerCardAttackBonusAction>();
      holder.AddComponent<BattlerCardAttackAllAction>();
      holder.AddComponent<BattlerCardBuffStatsAction>();
      holder.AddComponent<BattlerCardEffectAction>();
      holder.AddComponent<BattlerCardHealAction>();
      holder.AddComponent<BattlerCardSilenceAction>();
      holder.AddComponent<BattlerCardBurnAction>();
      holder.AddComponent<BattlerCardCorruptionAction>();
      holder.AddComponent<BattlerCardDecayAction>();
      holder.AddComponent<BattlerCardDevourAction>();
      holder.AddComponent<BattlerCardSacrificeAction>();
      holder.AddComponent<BattlerCardSacrificeAllyStatusAction>();
      holder.AddComponent<BattlerCardSelfPackedAction>();
      holder.AddComponent<BattlerCardMorphAction>();
      holder.AddComponent<BattlerCardRiseAction>();
      holder.AddComponent<BattlerCardReviveAction>();
      holder.AddComponent<BattlerCardDebuffAction>();
      holder.AddComponent<BattlerCardAtkvampAction>();
      holder.AddComponent<BattlerCardAtkBonusBombAction>();
      holder.AddComponent<BattlerCardAtkBonusBombAllyAction>();
      holder.AddComponent<BattlerCardAddPassiveAction>();
      holder.AddComponent<BattlerCardBreakGuildpointsAction>();
      holder.AddComponent<BattlerCardDefenceAction>();
      // PlayRounds looks for this component when a card has no action for a result, and would have
      // nothing to play without it.
      holder.AddComponent<BattlerCardTestAction>();
      card.Initialize(id);
      // Records the request, even one with no prototype, and returns the prototype's own component
      // rather than a copy. Taking the same template twice therefore gives the same effect object.
      // The const_cast is needed because the template is reached here as const.
      card.GetEffectInstanceFunc = [this](const EffectTemplate& t) {
        world.taken.push_back(t.Prototype());
        auto* effect =
            t.Prototype() != nullptr ? t.Prototype()->GetComponent<BattlerActionEffect>() : nullptr;
        return generic::Ref<BattlerActionEffect>(const_cast<BattlerActionEffect*>(effect));
      };
      auto snapshot = MakeSnapshot(firstHeroId + id, 100, 3);
      snapshot.GuildPointsValue = 40;
      card.SetData(snapshot, nullptr, {A, T});
      auto& crash = card.OwnerNode().AddChild("Crash").AddComponent<BattlerCardCrashEffect>();
      card._crashEffect = &crash;
      // Appended in id order, which makes the index equal the id; Card and At both depend on that.
      cards.emplace_back(&card);
    }
  }
  // Does no range check, so the id must belong to a card of this field; ids read from a log go
  // through At.
  BattlerCard& Card(int id) { return *cards[static_cast<std::size_t>(id)].Get(); }
  BattlerCard* At(std::int32_t id) {
    // The sign is tested before the cast, since -1 would turn into a huge index. In a field of ten
    // cards, 9 finds the last one, while 10 and -1 give null.
    return id >= 0 && static_cast<std::size_t>(id) < cards.size() ? cards[static_cast<std::size_t>(id)].Get()
                                                                  : nullptr;
  }
  template <class TAction>
  TAction& Action(int id) {
    // The found action is dereferenced at once, so TAction has to be one of the classes the
    // constructor adds.
    return *Card(id).GetAction<TAction>(0);
  }
  // Each call adds a new node under looks, so descriptors made for one test do not share delays;
  // the scene owns them and the reference lasts as long as the field.
  SeparateBattlerEffectDescriptor& Separate(float modelChange, float after) {
    auto& sep = looks->AddChild("Separate").AddComponent<SeparateBattlerEffectDescriptor>();
    sep._modelChangeDelays = {modelChange};
    sep._afterEffectDelay = after;
    return sep;
  }
};

// Counts what the framework logs as an error while it lives.
struct ErrorCount {
  // Static because the logger calls a plain function that has no object to count in. All instances
  // share it and each new one resets it to 0, so two should not be alive together.
  static inline int count = 0;
  static void OnError(std::string_view) { ++count; }
  ErrorCount() {
    count = 0;
    framework::Logger::OnError.Add(&ErrorCount::OnError);
  }
  ~ErrorCount() { framework::Logger::OnError.Remove(&ErrorCount::OnError); }
};

inline generic::Json ReadLog(const std::string& relative) {
  // Without the variable, the path is taken from the working directory. A file that cannot be
  // opened raises nothing here: the text stays empty and goes to ParseJson as it is.
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(root ? root : ".") / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return generic::ParseJson(text.str());
}

inline std::string ClassOf(IBattlerCardAction* action) {
  // Casts across from the interface to the component, so typeid sees the object's real class. A
  // null action gives an empty string, and the names are fit only for comparing with another
  // typeid name.
  auto* component = dynamic_cast<platform::Component*>(action);
  return component != nullptr ? typeid(*component).name() : "";
}

// Plays every card turn of the rounds through the action its card finds for each result, the test
// action where it has none, and counts which class played which type.
inline std::map<AbilityType, std::string> PlayRounds(Field& field, const generic::Json::Array& rounds) {
  std::map<AbilityType, std::string> played;
  for (const auto& dict : rounds) {
    const auto round = battle_engine::RoundResult::FromDict(dict);
    for (const auto& content : round.Contents()) {
      auto turn = std::dynamic_pointer_cast<battle_engine::AttackResult>(content);
      // Contents that are not attack results, and turns whose source is outside the field, end up
      // null here and are skipped.
      BattlerCard* source = turn != nullptr ? field.At(turn->SourceCardID) : nullptr;
      if (source == nullptr) continue;
      BattlerCard& card = *source;
      for (const auto& result : turn->AbilityResults) {
        IBattlerCardAction* action = card.GetAction(result->GetAbilityType(), result->AbilityId());
        if (action == nullptr) action = card.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
        // A later result of the same type overwrites the entry, so the map keeps the last class
        // that played it.
        played[result->GetAbilityType()] = ClassOf(action);
        // A reaction plays through the struck card's action, which the attack finds the same way.
        auto attack = std::dynamic_pointer_cast<battle_engine::PhysicalAttackResult>(result);
        BattlerCard* struck = nullptr;
        if (attack != nullptr && attack->TargetCard != nullptr)
          struck = field.At(attack->TargetCard->CardPos);
        if (struck != nullptr && attack->ReactiveAbilityResult) {
          // Reactions are only looked up here, not played, and get no fallback: a struck card with
          // no action for one leaves an empty name in the map.
          for (const auto& reaction : *attack->ReactiveAbilityResult)
            played[reaction->GetAbilityType()] = ClassOf(struck->GetAction(reaction->GetAbilityType(), 0));
        }
        // An action that never finishes uses up its 2000 frames and fails here, and the remaining
        // results are still played.
        EXPECT_LT(
            field.world.RunFrames(action->Play(false, action->SourceInitialize(result, field.cards)), 2000),
            2000);
      }
    }
  }
  // Lets work still pending in the executor finish before the caller checks the cards or the error
  // count.
  field.world.RunFrames(field.world.executor->Wait());
  return played;
}

}  // namespace orvik::features::battler::testing
