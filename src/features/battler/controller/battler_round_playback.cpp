/*
 * Turns a battle's rounds into timed actions on the battle scene. BattleRoutine packs one round at
 * a time and sends each content to its group player, to the bonus player or to PlayAttack, which
 * also plays the openings of cards that a result brings in. All of these actions go through
 * PlayWithSkip, which draws on the shared SkipTime budget: while it lasts an action runs to its
 * end at once, afterwards it plays over frames and honours Paused. AppearCards stays outside that
 * budget and takes its own flag. SkipTime must therefore be set before the rounds start to play.
 */
#include "features/battler/controller/battler_round_playback.h"

#include <memory>

#include "battle_engine/packers.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/controller/group_actions.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routines_set.h"

namespace orvik::features::battler {

using battle_engine::AbilityResultList;
using battle_engine::AbilityType;
using battle_engine::AttackResult;

namespace battler_utils {

// The index is clamped to the end of the list, so with two entries and index 5 the opening lands
// at 2 and 3 comes back. When there is nothing to insert, the index comes back as it was given,
// unclamped.
std::size_t AddOpeningAbilityResult(std::vector<AttackResult>* list, std::size_t index, std::int32_t id,
                                    const std::optional<AbilityResultList>& abilities) {
  if (list == nullptr || !abilities || abilities->empty()) return index;
  index = std::min(index, list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), AttackResult(id, *abilities));
  return index + 1;
}

// Threads the insertion index through every insert and recursive call, so openings end up in the
// order in which they are found. The dynamic casts let a result whose class doesn't match its
// ability type add nothing.
std::size_t AddOpeningAbilityResults(const battle_engine::AbilityResultPtr& result,
                                     std::vector<AttackResult>* list, std::size_t index, std::int32_t id) {
  using namespace battle_engine;
  if (result == nullptr || list == nullptr) return index;
  const AbilityType type = result->GetAbilityType();
  const auto morphs = [&](const std::vector<MorphPtr>& cards) {
    for (const auto& item : cards) {
      // A card whose SimpleOpening() is set adds no entry here; the summon, spawned and revived
      // cards below follow the same rule.
      if (item != nullptr && item->SimpleOpening() == nullptr)
        index = AddOpeningAbilityResult(list, index, item->Position, item->OpeningAbilityResult);
    }
  };
  switch (type) {
    case AbilityType::PhysicalAttack: {
      const auto* attack = dynamic_cast<const PhysicalAttackResult*>(result.get());
      if (attack == nullptr || !attack->ReactiveAbilityResult) break;
      // Openings found inside a reaction belong to the attacked card, so its position replaces the
      // attacker's id in the recursion; -1 stands for no target card.
      const std::int32_t target = attack->TargetCard != nullptr ? attack->TargetCard->CardPos : -1;
      for (const auto& reaction : *attack->ReactiveAbilityResult)
        index = AddOpeningAbilityResults(reaction, list, index, target);
      break;
    }
    case AbilityType::Morph:
    case AbilityType::Rise:
    case AbilityType::RiseSelf:
    case AbilityType::Shapeshift: {
      const auto* morph = dynamic_cast<const AbstractMorphResult*>(result.get());
      if (morph == nullptr || morph->Data == nullptr) break;
      // Shapeshift takes its opening even when SimpleOpening() is set, unlike the other three
      // types of this case.
      if (type == AbilityType::Shapeshift || morph->Data->SimpleOpening() == nullptr)
        index = AddOpeningAbilityResult(list, index, id, morph->Data->OpeningAbilityResult);
      break;
    }
    case AbilityType::MorphEnemy:
    case AbilityType::MorphAlly:
    case AbilityType::MorphCustom:
    case AbilityType::ChangeRace:
    case AbilityType::ChangeClass:
    case AbilityType::AddRace:
    case AbilityType::AddClass:
    case AbilityType::AddClassToRace:
      if (const auto* many = dynamic_cast<const AbstractMorphManyResult*>(result.get()))
        morphs(many->MorphedCards);
      break;
    case AbilityType::Summon:
      if (const auto* summon = dynamic_cast<const SummonResult*>(result.get())) morphs(summon->SummonedCards);
      break;
    case AbilityType::SummonDead:
    case AbilityType::SummonCopy:
      if (const auto* spawned = dynamic_cast<const SummonSpawnResult*>(result.get())) {
        for (const auto& item : spawned->SpawnedCards) {
          if (item != nullptr && item->SimpleOpening() == nullptr)
            index = AddOpeningAbilityResult(list, index, item->Position, item->OpeningAbilityResult);
        }
      }
      break;
    case AbilityType::Revive:
      if (const auto* revive = dynamic_cast<const ReviveResult*>(result.get())) {
        for (const auto& item : revive->RevivedCards) {
          if (item != nullptr && item->SimpleOpening() == nullptr)
            index = AddOpeningAbilityResult(list, index, item->Position, item->Openings);
        }
      }
      break;
    case AbilityType::Spawn:
    case AbilityType::SpawnFromQueue:
      // The data must be there before the opening is asked for. SimpleOpening() plays no part for
      // these two types.
      if (const auto* spawn = dynamic_cast<const SpawnResult*>(result.get()); spawn != nullptr && spawn->Data)
        index = AddOpeningAbilityResult(list, index, id, spawn->OpeningAbilityResult());
      break;
    default:
      break;
  }
  return index;
}

}  // namespace battler_utils

// The flag is tested before the first yield, so nothing is waited for unless the playback is
// paused.
generic::Steps BattlerRoundPlayback::WhilePaused() {
  while (Paused) co_yield generic::NextFrame();
}

generic::Steps BattlerRoundPlayback::PlayWithSkip(std::shared_ptr<generic::IRoutine> routine,
                                                  float duration) {
  // The duration is taken off even for a null routine, and an action that doesn't fit plays in
  // full. With a budget of 2, actions of 1.5, 0.5 and 0.5 leave 0.5, 0 and -0.5: the first two run
  // at once, the third over frames.
  SkipTime -= duration;
  if (SkipTime >= 0) {
    if (routine == nullptr) co_return;
    // Skip effects are on only while the routine is run to its end, so later actions show theirs
    // again.
    _scene->SetSkipEffects(true);
    generic::RoutineExecute::RunToEnd(*routine);
    _scene->SetSkipEffects(false);
    co_return;
  }
  _scene->SetSkipEffects(false);
  // A pause holds here even when this part of the round shows nothing.
  co_yield WhilePaused();
  if (routine == nullptr) co_return;
  co_yield generic::EnumeratorPtr(routine);
  // A pause set while the routine was playing holds here, before the caller goes on to the next
  // action.
  co_yield WhilePaused();
}

generic::Steps BattlerRoundPlayback::PlayWithDelay(float delay, generic::Steps routine) {
  co_yield BattleWait::Seconds(delay);
  co_yield std::move(routine);
}

generic::Steps BattlerRoundPlayback::AppearCards(bool skipEffects) {
  auto set = std::make_shared<generic::RoutinesSet>();
  float delay = 0;
  const CardList& cards = _scene->Cards();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    BattlerCard* card = cards[i].Get();
    if (card == nullptr) continue;
    const auto index = static_cast<std::int32_t>(i);
    if (skipEffects) {
      set->Add(_scene->CardAppear(index));
      continue;
    }
    // A slot starts at the delay gathered so far, and only a living card with a non-empty target
    // snapshot pushes the next one back. If the middle of three slots is empty, they start at 0,
    // one interval and one interval.
    set->Add(PlayWithDelay(delay, _scene->CardAppear(index)));
    if (!card->TargetSnapshot().IsEmpty() && card->Hp() > 0) delay += _scene->AppearInterval();
  }
  if (skipEffects) {
    // Runs everything within this call, without staggering and without regard to a pause.
    generic::RoutineExecute::RunToEnd(*set);
    co_return;
  }
  co_yield WhilePaused();
  co_yield generic::EnumeratorPtr(set);
  co_yield WhilePaused();
}

// Each result's openings play straight after it and before the attack's next result, each under
// its own card's id. The attack is held by value, which keeps its results alive while the
// coroutine is suspended.
generic::Steps BattlerRoundPlayback::PlayAttack(std::shared_ptr<AttackResult> attack) {
  for (const auto& result : attack->AbilityResults) {
    CardAction action = _scene->BaseAction(result, attack->SourceCardID, true);
    co_yield PlayWithSkip(action.Action.Action, action.Action.Duration);
    std::vector<AttackResult> openings;
    battler_utils::AddOpeningAbilityResults(result, &openings, 0, attack->SourceCardID);
    for (const AttackResult& opening : openings) {
      for (const auto& openingResult : opening.AbilityResults) {
        CardAction played = _scene->BaseAction(openingResult, opening.SourceCardID, true);
        co_yield PlayWithSkip(played.Action.Action, played.Action.Duration);
      }
    }
  }
}

generic::Steps BattlerRoundPlayback::BattleRoutine(std::vector<battle_engine::RoundResult> rounds,
                                                   std::function<void(std::int32_t)> roundStarted) {
  const auto n = static_cast<float>(rounds.size());
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    _roundProgress = static_cast<float>(i) / n;
    const auto packed = battle_engine::Compressor::Pack(battle_engine::Packer::Pack(rounds[i]));
    if (roundStarted) roundStarted(static_cast<std::int32_t>(i));
    // The callback has already run, so a round that packs to nothing is still announced and still
    // counts towards the progress.
    if (packed == nullptr) continue;
    const auto contents = packed->Contents();
    const auto m = static_cast<float>(contents.size());
    for (std::size_t j = 0; j < contents.size(); ++j) {
      // Progress counts what is finished before this content starts: in the second of 4 rounds,
      // the second of 2 contents gives (0.5 + 1) / 4 = 0.375.
      _roundProgress = (static_cast<float>(j) / m + static_cast<float>(i)) / n;
      const auto& content = contents[j];
      if (content == nullptr) continue;
      switch (content->Type()) {
        case battle_engine::ContentType::AttackGroupResult: {
          auto group = std::static_pointer_cast<battle_engine::AttackGroupResult>(content);
          // The group is prepared with the budget as it stands before its own duration comes off,
          // since that duration is only known from the result.
          auto prepared = BattlerAttackGroupAction::InitActions(*_scene, *group, SkipTime);
          auto routine = generic::Routine::Make(
              BattlerAttackGroupAction::Play(std::move(prepared.Set), prepared.Hit, prepared.Target));
          co_yield PlayWithSkip(routine, prepared.Duration);
          break;
        }
        case battle_engine::ContentType::SimpleGroupResult: {
          auto group = std::static_pointer_cast<battle_engine::SimpleGroupResult>(content);
          // The 1.5 is only what the action costs the budget; it doesn't time the routine.
          co_yield PlayWithSkip(generic::Routine::Make(BattlerSimpleGroupAction::Play(*_scene, group)), 1.5F);
          break;
        }
        case battle_engine::ContentType::BonusResult: {
          auto bonus = std::static_pointer_cast<battle_engine::BonusResult>(content);
          // Without a BonusAction the null routine shows nothing, but still costs 0.5 of the
          // budget and still holds on a pause.
          co_yield PlayWithSkip(BonusAction ? generic::Routine::Make(BonusAction(*bonus)) : nullptr, 0.5F);
          break;
        }
        default:
          // Contents of other types are played only if they are attacks; the rest pass without a
          // wait.
          if (auto attack = std::dynamic_pointer_cast<AttackResult>(content)) co_yield PlayAttack(attack);
          break;
      }
    }
  }
  // Also reached with no rounds at all, where the loop and its division by n never run.
  _roundProgress = 1;
}

}  // namespace orvik::features::battler
