// Spectating other players' boards and battles, and the match's results and places.
#include "battle_engine/round_result.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/battler/card_data.h"
#include "model/chess/chess_networking.h"

namespace orvik::features::autochess {

using model::chess::ClientState;
using model::chess::RoomState;

// An id that does not parse or is not in the match is ignored, and a click on the player already
// shown only closes the results. The battle cards are saved only while OwnBoard() holds, so going
// from one watched player to another keeps the earlier copy, which ExitSpectateRoutine lays out on
// return.
void ChessBattleController::OnSpectateUserClick(std::string id) {
  CountAction();
  const std::optional<Guid> client = ostrel::Guid::TryParse(id);
  if (!client || !GetSnapshot(*client)) return;
  IChessHud* ui = UI();
  if (IsCurrent(*client)) {
    if (ui) ui->HideResults();
    return;
  }
  if (OwnBoard()) _ownBattleCardsSnapshot = ChessSceneController->GetBattleCardsSnapshots();
  RoutineExecutor->StartRoutine(SpectateRoutine(*client));
}

// Swaps the shown board behind the spinner. _isShowingSpectate stays set from the first fade to
// the last, so a second click meanwhile does nothing.
generic::Steps ChessBattleController::SpectateRoutine(Guid chosen) {
  if (_isShowingSpectate) co_return;
  _skipAllowed = false;
  _isShowingSpectate = true;
  IChessHud* ui = UI();
  if (ui) co_yield ui->ToggleSpinnerRoutine(true, 0.5F);
  // Read only after the fade, because the player's state and the room's can change while the
  // routine is suspended.
  const ClientSnapshot* own = GetOwnSnapshot();
  const bool stillPlaying = own && own->State == ClientState::Connected;
  // A player still Connected may leave his board only while the room is Battling; anyone else may
  // switch in any room state. Connected while Preparing gives false, so the spinner just fades in
  // and out and the board stays.
  const bool allowed =
      !stillPlaying || (_currentShapshot && _currentShapshot->State.State == RoomState::Battling);
  // An exit begun during the fade wins. The spinner is left on here because ExitSpectateRoutine
  // fades it out itself.
  if (_isExitingSpectate) {
    _isShowingSpectate = false;
    co_return;
  }
  if (allowed && GetSnapshot(chosen)) {
    // The running battle routine is stopped before _currentUID changes, or it would go on playing
    // the former battle over the new board.
    StopRoutine(_routine);
    if (ui) ui->HideVersus();
    _currentUID = chosen;
    const ClientSnapshot& client = *GetCurrentSnapshot();
    if (_currentShapshot->State.State == RoomState::Preparing && ui) {
      ui->ShowTimer(0);
      ui->ShowReady(!client.ReadyForBattle);
    }
    ChessNetworking->SendSpectateRequest(chosen);
    // Marks the answer as pending until OnSpectate clears it.
    _waitSpectate = chosen;
    SetState(true);
    SetOwnState();
    ChessSceneController->ClearCards();
    LayOutBoard(client);
    UpdateUsersPanel();
    if (ui) {
      ui->HideResults();
      ui->HideHint();
      ui->HideUsers();
      ui->ToggleRightPanel(false);
      ui->ToggleShop(false);
    }
    _skipClicked = false;
    HideWait();
  }
  if (ui) co_yield ui->ToggleSpinnerRoutine(false, 0.5F);
  _isShowingSpectate = false;
}

// An arriving answer ends the wait even if it is then dropped. It is played only while the room is
// Battling and its attacker is the player now shown, so a late answer for a player chosen earlier
// cannot replace the board.
void ChessBattleController::OnSpectate(const model::chess::ObservableClientBtlDto& dto) {
  _waitSpectate.reset();
  if (!_currentShapshot || _currentShapshot->State.State != RoomState::Battling) return;
  if (dto.Base.Attacker != _currentUID || !GetCurrentSnapshot()) return;
  StopRoutine(_routine);
  if (IChessHud* ui = UI()) ui->SetRoundStarted(false);
  _routine = RoutineExecutor->StartRoutine(SpectatedBattleRoutine(dto));
}

// The dto is taken by value because the coroutine runs on after OnSpectate, which holds only a
// reference, has returned.
generic::Steps ChessBattleController::SpectatedBattleRoutine(model::chess::ObservableClientBtlDto dto) {
  if (!GetCurrentSnapshot()) co_return;
  std::vector<battle_engine::RoundResult> rounds;
  std::shared_ptr<battle_engine::RoundSnapshot> snapshot;
  // One unreadable round, or an unreadable snapshot, drops all rounds. The battle then goes the
  // way of an empty one: no playback, a second's pause, and the result from dto.Base.
  try {
    for (const generic::Json& round : dto.Rounds)
      rounds.push_back(battle_engine::RoundResult::FromDict(round));
    if (dto.Snapshot.IsObject()) snapshot = battle_engine::RoundSnapshot::FromDict(dto.Snapshot);
  } catch (const std::exception&) {
    rounds.clear();
  }
  PrepareBattle();
  if (snapshot) {
    // The round snapshot holds its decks as a list, an empty slot a null.
    std::vector<model::CardSnapshot> decks[2];
    // Each deck is parsed on its own, so one that fails is shown empty without losing the other.
    // Empty slots are passed on as nulls, not skipped, so the cards after them keep their index.
    for (std::size_t d = 0; d < 2 && d < snapshot->Decks().size(); ++d) {
      generic::Json::Array cards;
      for (const auto& card : snapshot->Decks()[d]) cards.push_back(card ? *card : generic::Json());
      if (cards.empty()) continue;
      try {
        decks[d] = model::CardSnapshot::ParseList(generic::Json(std::move(cards)));
      } catch (const std::exception&) {
        decks[d].clear();
      }
    }
    ShowDecks(decks[0], decks[1]);
  }
  const std::int32_t round = _currentShapshot ? _currentShapshot->State.Round : 0;
  auto sides = SetRoundUsers(round, dto.Base);
  HideWait();
  if (rounds.empty()) {
    HideBattleAlliances();
    co_yield generic::Wait::Seconds(1.0F);
  } else {
    if (snapshot) UpdateAlliancesDatas(snapshot->Datas());
    // The playback starts where the watched battle is now; the rounds sent are those still to come.
    auto playback = std::make_shared<generic::Routine>(
        BattleResultRoutine(std::move(rounds), 0, snapshot ? std::max(0, snapshot->Index()) : 0));
    // The playback is stepped by hand, one MoveNext a frame, so that the watching time can be
    // counted beside it. Time is unscaled, so the reports do not follow the game's time scale.
    double watch = 0;
    double last = generic::RoutineClock().UnscaledTime();
    while (playback->MoveNext()) {
      co_yield generic::NextFrame();
      const double now = generic::RoutineClock().UnscaledTime();
      watch += now - last;
      last = now;
      // One report goes out for each full period, and the remainder is kept: a frame lasting 2.5
      // periods sends two and carries half a period over.
      while (watch >= WatchPeriod) {
        watch -= WatchPeriod;
        if (GetOwnSnapshot())
          ChessNetworking->SendBattleShowing(true, _currentBattleRound, _currentBattleAction);
      }
    }
    ClearAlliances();
    HideBattleAlliances();
    co_yield generic::Wait::Seconds(1.0F);
  }
  ShowBattleResult(dto.Base, sides.first.Name);
  const ClientSnapshot* own = GetOwnSnapshot();
  if (own) {
    ChessNetworking->SendBattleShowing(false, _currentBattleRound, _currentBattleAction);
    // A participant who has not seen his own result yet is taken back once the watched battle
    // ends. A Spectator, or a player whose result was shown, stays and waits for the next one.
    if (own->State != ClientState::Spectator && !_resultShown) {
      ExitSpectate();
      co_return;
    }
  }
  StartWait();
}

void ChessBattleController::OnSpectateExitClick() {
  CountAction();
  ExitSpectate();
}

// Only a Connected player has a board to return to; the others get the list of players, from which
// they can pick another to watch.
void ChessBattleController::ExitSpectate() {
  const ClientSnapshot* own = GetOwnSnapshot();
  if (!own || own->State != ClientState::Connected) {
    ShowUserResults();
    return;
  }
  RoutineExecutor->StartRoutine(ExitSpectateRoutine());
}

// The flag is raised before the first fade, so that a SpectateRoutine suspended in its own fade
// gives up when it resumes.
generic::Steps ChessBattleController::ExitSpectateRoutine() {
  if (_isExitingSpectate) co_return;
  _isExitingSpectate = true;
  IChessHud* ui = UI();
  if (ui) co_yield ui->ToggleSpinnerRoutine(true, 0.5F);
  StopRoutine(_routine);
  ChessNetworking->SendBattleShowing(false, 0, 0);
  // Returning uses the same request as watching, with the player's own id, and waits for an answer
  // in the same way.
  ChessNetworking->SendSpectateRequest(_ownUID);
  _currentUID = _ownUID;
  _waitSpectate = _ownUID;
  ChessSceneController->ClearCards();
  SetState(true);
  if (_ownBattleCardsSnapshot) ShowDecks(_ownBattleCardsSnapshot->first, _ownBattleCardsSnapshot->second);
  SetRoundUsers(_currentShapshot ? _currentShapshot->State.Round : 0, _ownBattleBaseData);
  SetOwnState();
  // The state is looked up again after the fade: a player no longer Connected gets the results
  // list, and one whose room is still Battling waits.
  if (const ClientSnapshot* own = GetOwnSnapshot()) {
    LayOutBoard(*own);
    if (own->State != ClientState::Connected)
      ShowUserResults();
    else if (_currentShapshot && _currentShapshot->State.State == RoomState::Battling)
      StartWait();
  }
  if (ui) co_yield ui->ToggleSpinnerRoutine(false, 0.5F);
  _isExitingSpectate = false;
}

// Places arrive counted from zero, so 0 is shown as 1. This kind of result has no points, hence
// the score 0.
void ChessBattleController::OnChessResponseBaseClientResult(const model::chess::BaseClientResultDTO& dto) {
  if (!GetSnapshot(dto.ClientId)) return;
  ShowResults(dto.ClientId, false, dto.Place + 1, dto.Reason, 0);
}

void ChessBattleController::OnChessResponseRatingClientResult(
    const model::chess::RatingClientResultDTO& dto) {
  if (!GetSnapshot(dto.ClientId())) return;
  // The points are kept even if ShowResults then shows nothing for this client. The score is the
  // change: 1200 before and 1185 after give -15.
  _clientResults[dto.ClientId()] = {dto.PointsBefore, dto.PointsAfter};
  ShowResults(dto.ClientId(), true, dto.Base.Place + 1, dto.Base.Reason, dto.PointsAfter - dto.PointsBefore);
}

void ChessBattleController::ShowResults(const Guid& client, bool isRating, std::int32_t place,
                                        model::chess::FinishReason reason, std::int32_t score) {
  // Handled before the check of whose result it is, since a stopped match concerns everyone. Once
  // _prepareToExit is set, further such results are dropped.
  if (reason == model::chess::FinishReason::AdminStop) {
    if (_prepareToExit) return;
    PrepareExitChess();
    generic::Ref<ChessBattleController> self(this);
    ShowMessage("", "CHESS_GAME_STOPPED", "", [self] {
      if (auto* c = self.Get()) c->Exit(true);
    });
    return;
  }
  if (!GetCurrentSnapshot()) return;
  const ClientSnapshot* own = GetOwnSnapshot();
  // The player's own result comes first: until it is shown, results of watched players are
  // dropped. After that, or for a Spectator, the result of the player on screen counts.
  const bool ownShown = own && own->State != ClientState::Spectator && !_resultShown;
  const Guid& shown = ownShown ? _ownUID : _currentUID;
  if (client != shown) return;
  // Set even when there is no HUD; it also ends the automatic return in SpectatedBattleRoutine.
  _resultShown = true;
  IChessHud* ui = UI();
  if (!ui) return;
  ui->HideReady();
  const bool interactible = client == _ownUID;
  ui->ShowResults(place, isRating, reason == model::chess::FinishReason::RoundLimit, interactible, score);
  // Another player's result cannot be interacted with, so the list of players follows at once.
  if (!interactible) ShowUserResults();
}

// A pick in the list comes back through OnSpectateUserClick. The callback holds a Ref, so it does
// nothing once the controller is gone.
void ChessBattleController::ShowUserResults() {
  IChessHud* ui = UI();
  if (!ui) return;
  generic::Ref<ChessBattleController> self(this);
  ui->ShowPlayersResults(GetUsers().second, [self](std::string id) {
    if (auto* c = self.Get()) c->OnSpectateUserClick(std::move(id));
  });
}

}  // namespace orvik::features::autochess
