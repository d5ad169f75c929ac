// The match controller's playback of one battle round on the board: the round packed for playback,
// its bonus and group contents played alone, and the card actions of its attacks in a play set that
// starts those touching other cards, or looking alike, side by side.
#include <memory>
#include <vector>

#include "battle_engine/packers.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "features/battler/controller/battler_round_playback.h"
#include "features/battler/controller/group_actions.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_set.h"

namespace orvik::features::autochess {

// Takes one ability result through two possible waits: first for its source card to exist on the
// board, then for the set to play out if the action may not run beside it. It returns once the
// action is in the set, not once it has been seen.
generic::Steps ChessBattleController::PlayCardAction(std::shared_ptr<ChessPlaySet> set,
                                                     battle_engine::AbilityResultPtr result,
                                                     std::int32_t source) {
  if (ChessSceneController == nullptr || result == nullptr) co_return;
  co_yield PlayPrevIfAffected(set, source);
  // The scene is read again because the play-out above can last many frames, during which the
  // pointer may have become null.
  IChessSceneController* scene = ChessSceneController;
  if (scene == nullptr) co_return;
  // Built only after that play-out, so a source card brought in by a waiting action is on the
  // field by now.
  battler::CardAction action = scene->BaseAction(result, source, true);
  const ChessPlayStep step = ChessPlayStep::Of(*result, source, action.Playback.get());
  co_yield AddOrPlayPrev(set, action.Action.Action, step);
}

generic::Steps ChessBattleController::PlayPrevIfAffected(std::shared_ptr<ChessPlaySet> set,
                                                         std::int32_t cardId) {
  IChessSceneController* scene = ChessSceneController;
  // A card that only an action still waiting in the set brings onto the field acts after it.
  if (scene != nullptr && !scene->HasCard(cardId)) co_yield set->PlayOut();
}

generic::Steps ChessBattleController::AddOrPlayPrev(std::shared_ptr<ChessPlaySet> set,
                                                    std::shared_ptr<generic::IRoutine> action,
                                                    ChessPlayStep step) {
  // The answer is taken before PlayOut, which empties the set and would change it. Without a join
  // the fallback Step has no effect, since Add ignores the delay step of the first action in an
  // empty set.
  const std::optional<float> join = set->JoinStep(step);
  if (!join) co_yield set->PlayOut();
  set->Add(std::move(action), step, join.value_or(ChessPlaySet::Step), join.has_value());
}

// Walks the packed contents in order. Bonus and group contents first drain the set and then play
// alone, while attack contents only feed it, so actions of successive attacks can run side by
// side.
generic::Steps ChessBattleController::BattleRoundRoutine(battle_engine::RoundResult round,
                                                         std::int32_t startIndex,
                                                         std::function<void(std::int32_t)> onContent,
                                                         std::function<bool()> skip) {
  IChessSceneController* scene = ChessSceneController;
  if (scene == nullptr) co_return;
  const std::shared_ptr<battle_engine::RoundResult> packed =
      battle_engine::Compressor::Pack(battle_engine::Packer::Pack(round));
  if (packed == nullptr) co_return;
  auto set = std::make_shared<ChessPlaySet>();
  for (const battle_engine::RoundContentPtr& content : packed->Contents()) {
    // With a startIndex of 3, contents with index 0 to 2 are passed over; 0 or less plays
    // everything.
    if (content == nullptr || (startIndex > 0 && content->Index() < startIndex)) continue;
    // Reported before the content plays, so the index names the content being started, not one
    // already finished.
    onContent(content->Index());
    switch (content->Type()) {
      case battle_engine::ContentType::BonusResult:
        // What the set still holds happened before the bonus, so it plays first.
        co_yield set->PlayOut();
        UpdateAlliancesDatas(std::static_pointer_cast<const battle_engine::BonusResult>(content)->Datas);
        co_yield scene->BonusActionRoutine(content);
        break;
      case battle_engine::ContentType::SimpleGroupResult:
        co_yield set->PlayOut();
        co_yield battler::BattlerSimpleGroupAction::Play(
            *scene, std::static_pointer_cast<const battle_engine::SimpleGroupResult>(content));
        break;
      case battle_engine::ContentType::AttackGroupResult: {
        co_yield set->PlayOut();
        // Prepared after the play-out, so the group's actions are set up on the board as the
        // earlier actions left it.
        auto prepared = battler::BattlerAttackGroupAction::InitActions(
            *scene, *std::static_pointer_cast<const battle_engine::AttackGroupResult>(content), 0);
        co_yield battler::BattlerAttackGroupAction::Play(std::move(prepared.Set), prepared.Hit,
                                                         prepared.Target);
        break;
      }
      default: {
        auto attack = std::dynamic_pointer_cast<const battle_engine::AttackResult>(content);
        if (attack == nullptr) break;
        for (const battle_engine::AbilityResultPtr& result : attack->AbilityResults) {
          co_yield PlayCardAction(set, result, attack->SourceCardID);
          // A skip returns without the final PlayOut, so actions still gathered in the set are
          // dropped unplayed.
          if (skip()) co_return;
          // The cards this result morphs, raises, spawns or revives use their openings at once.
          std::vector<battle_engine::AttackResult> openings;
          // Openings follow the result that causes them and go through the same set with their own
          // source card. If that card is not on the field yet, PlayPrevIfAffected plays the
          // waiting result first.
          battler::battler_utils::AddOpeningAbilityResults(result, &openings, 0, attack->SourceCardID);
          for (const battle_engine::AttackResult& opening : openings) {
            for (const battle_engine::AbilityResultPtr& openingResult : opening.AbilityResults) {
              co_yield PlayCardAction(set, openingResult, opening.SourceCardID);
              if (skip()) co_return;
            }
          }
        }
        break;
      }
    }
    if (skip()) co_return;
  }
  // Attack actions are only gathered until something drains the set, so without this the last ones
  // of the round would never be shown.
  co_yield set->PlayOut();
}

}  // namespace orvik::features::autochess
