// Rounds and battles: the round start and its presentation, the battle message, the playback of a
// battle from the server's log, the skip offer, the battle's result and the watching reports.
#include <fmt/core.h>

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_info.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/battle_logs.h"
#include "model/chess/chess_networking.h"

namespace orvik::features::autochess {

using model::chess::ArenaWinner;
using model::chess::ClientState;
using model::chess::RoomState;

// Stops whatever the last battle left running, writes the server's values into the snapshot and
// then starts the round presentation. For a closed room it shows the final results instead,
// provided a foreign board is in view and the results are not open yet.
void ChessBattleController::OnChessResponseRoundStart(const model::chess::PrepareRoundDTO& dto) {
  _roundActions = 0;
  if (!_currentShapshot) return;
  StopRoutine(_routine);
  // A battle show cut short by the new round leaves no versus title over the shop, whose taps it
  // would take for the whole preparation.
  if (IChessHud* ui = UI()) ui->HideVersus();
  HideWait();
  _ready = false;
  _currentShapshot->State = dto.RoomState;
  for (const auto& part : dto.ClientChanges) {
    ClientSnapshot* client = MutableSnapshot(part.ClientId());
    if (!client) continue;
    // The round's income arrives as an experience purchase: money and experience.
    OnChessExpBought(part.ExpMoneyPart);
    client->State = part.State;
    client->Health = part.Health;
    // An empty shop in the message keeps the known one instead of clearing it.
    if (!part.Shop.empty()) client->Shop = part.Shop;
    client->Position = part.Position;
    client->ShopIsLocked = part.ShopIsLocked;
  }
  // Runs over all clients, including those the message has no changes for, so no ready mark
  // survives into the new round.
  for (ClientSnapshot& client : _currentShapshot->Clients) client.ReadyForBattle = false;
  if (dto.RoomState.State != RoomState::Closed) {
    // A presentation still running from an earlier round start is stopped first, so two never
    // drive the HUD together.
    StopRoutine(_showRoundRoutine);
    _showRoundRoutine = RoutineExecutor->StartRoutine(ShowRoundRoutine());
  } else if (!OwnBoard() && UI() && !UI()->ResultsVisible()) {
    ShowUserResults();
  }
}

// Stays true through the income panel and the bonus choice, because RoundPresentation waits for
// both before ShowRoundRoutine ends.
bool ChessBattleController::RoundOpening() const {
  return _showRoundRoutine && !_showRoundRoutine->IsFinished();
}

generic::Steps ChessBattleController::ShowRoundRoutine() {
  const ClientSnapshot* own = GetOwnSnapshot();
  // A player still in the match who is watching another board is brought home first, and the
  // presentation waits frame by frame until the own board is back. Spectators, and players whose
  // result was already shown, stay where they are.
  if (own && own->State != ClientState::Spectator && !_resultShown && !OwnBoard()) {
    ExitSpectate();
    while (!OwnBoard()) co_yield generic::NextFrame();
  }
  SetState(true);
  SetOwnState();
  if (IChessHud* ui = UI()) ui->SetRoundStarted(true);
  co_yield RoundPresentation();
}

generic::Steps ChessBattleController::RoundPresentation() {
  IChessHud* ui = UI();
  const ClientSnapshot* client = GetCurrentSnapshot();
  if (!client || !ui || !_currentShapshot) co_return;
  ui->HideReady();
  const ClientSnapshot* own = GetOwnSnapshot();
  if (OwnBoard() && own && own->State == ClientState::Connected) ui->ShowReady(true);
  const std::int32_t round = _currentShapshot->State.Round;
  // The first round has no battle behind it, so it shows a panel of zeros and does not wait for a
  // battle result.
  if (round <= 1) {
    co_yield generic::Wait::Seconds(1.0F);
    ui->ShowTimer(TimerShowDelay);
    co_yield ui->RoundPanel(round, 0, 0, 0, 0, 0, 0, "CHESS_ROUND_START");
    if (OwnBoard() && !ui->ShopActive()) ui->ToggleShop(true);
    co_return;
  }
  // The income comes in a separate message, stored by OnChessResponseBattleResult, which may
  // arrive after this routine starts. The wait gives up when the connection drops or the
  // preparation ends, so it cannot hang on a message that never comes.
  while (!_roundResult) {
    if (!StillPreparing()) co_return;
    co_yield generic::NextFrame();
  }
  // Copied because the next battle message resets _roundResult while this routine may still be
  // waiting on the panel.
  const model::chess::BattleRoundResultDTO income = *_roundResult;
  ui->ShowTimer(TimerShowDelay);
  co_yield ui->RoundPanel(round, income.WinMoney, income.PercentMoney, income.StreakMoney, income.RoundMoney,
                          income.GetMoneySum(), income.Exp, "");
  // The bonus picker is the match's one: a snapshot that comes while it is open (a reconnect during
  // the preparation) replaces it, where a second picker beside it sent the choice twice.
  StopRoutine(_bonusRoutine);
  _bonusRoutine = RoutineExecutor->StartRoutine(ShowBonusesRoutine(0));
  // The loop below compares against this copy, so it ends when the picker finishes and also when
  // another one takes its place in _bonusRoutine.
  const std::shared_ptr<generic::IRoutine> bonuses = _bonusRoutine;
  while (bonuses && _bonusRoutine == bonuses && !bonuses->IsFinished()) co_yield generic::NextFrame();
}

// Applies the server's final board state first and starts the playback last. An unusable log
// therefore costs only the show, not the arrangement or the money.
void ChessBattleController::OnChessResponseBattle(const model::chess::BattleRoundDTO& dto) {
  if (!_currentShapshot) {
    Log("[ChessBattleController] No current snapshot");
    ErrorExit("");
    return;
  }
  _currentShapshot->State = dto.RoomState;
  _pairOpponentId = dto.PairBtlClientId;
  SetState(true);
  for (const auto& part : dto.ClientChanges) {
    ClientSnapshot* client = MutableSnapshot(part.ClientId);
    if (!client) continue;
    // The server's final arrangement.
    MoveCards(*client, part.MovedCards, IsCurrent(client->Id), false);
    if (part.AutoSellInfo) {
      // Cards that did not fit were sold.
      RemoveCards(*client, part.AutoSellInfo->CardIds);
      SetClientMoney(*client, part.AutoSellInfo->MoneyInfo.Money);
    }
  }
  for (ClientSnapshot& client : _currentShapshot->Clients) client.BattleWatched = false;
  // Cleared so that the next RoundPresentation waits for this battle's result and does not show
  // the income of the one before.
  _roundResult.reset();
  _roundBonus.reset();
  // The message is played only when it carries a log and its attacker is the player of the current
  // board.
  if (!dto.Btl.Battle.IsObject() || dto.Btl.Base.Attacker != _currentUID) return;
  std::optional<model::BattleResult> log;
  // A log that cannot be parsed ends in an empty optional, and the method returns without a
  // playback.
  try {
    log = model::BattleResult::FromDict(dto.Btl.Battle);
  } catch (const std::exception&) {
    log.reset();
  }
  if (!log) return;
  // The decks are laid out before the routine starts, because its actions look for their cards on
  // the board.
  if (const generic::Json* decks = dto.Btl.Battle.Find("decks")) ShowDecks(*decks);
  if (IChessHud* ui = UI()) ui->HideTimer(0);
  StopRoutine(_routine);
  _routine = RoutineExecutor->StartRoutine(BattleRoutine(std::move(log->Rounds), dto.Btl.Base));
}

void ChessBattleController::ShowDecks(const generic::Json& decks) {
  if (!decks.IsObject()) return;
  ShowDecks(model::BattleResult::ParseDeck(decks, 0), model::BattleResult::ParseDeck(decks, 1));
}

void ChessBattleController::ShowDecks(const std::vector<model::CardSnapshot>& first,
                                      const std::vector<model::CardSnapshot>& second) {
  AddBattleCards(first, 0);
  // The second deck uses the same view list, shifted by SecondDeckView: its card i goes to view
  // SecondDeckView + i.
  AddBattleCards(second, SecondDeckView);
}

void ChessBattleController::AddBattleCards(const std::vector<model::CardSnapshot>& snapshots,
                                           std::size_t first) {
  const battler::CardList& views = ChessSceneController->BattleCardsList();
  for (std::size_t i = 0; i < snapshots.size(); ++i) {
    const model::CardSnapshot& snapshot = snapshots[i];
    // Empty snapshots are skipped without closing the gap: with cards at 0 and 2 and nothing at 1,
    // views first + 0 and first + 2 are filled. Cards beyond the last view are ignored.
    if (snapshot.IsEmpty() || first + i >= views.size()) continue;
    battler::BattlerCard* view = views[first + i].Get();
    if (!view) continue;
    std::shared_ptr<const battler::ICardInfo> info;
    if (BattlerConfig) info = battler::CardInfo::FromData(&snapshot, *BattlerConfig, HeroFrameRegistry, {});
    view->SetData(snapshot, std::move(info),
                  {battler::SnapshotType::Animated, battler::SnapshotType::Target});
    // A card without health still receives its data and is merely hidden, so its view is filled
    // but does not appear.
    if (snapshot.Hp() < 1)
      view->Hide();
    else
      view->Show();
  }
}

generic::Steps ChessBattleController::PlayBoardRound(battle_engine::RoundResult round,
                                                     std::int32_t startIndex,
                                                     std::function<void(std::int32_t)> onContent,
                                                     std::function<bool()> skip) {
  // A PlayRound callback, when set, replaces the board's own playback entirely and takes over the
  // same duties: reporting content indices and obeying skip.
  if (PlayRound) {
    co_yield PlayRound(std::move(round), startIndex, std::move(onContent), std::move(skip));
    co_return;
  }
  co_yield BattleRoundRoutine(std::move(round), startIndex, std::move(onContent), std::move(skip));
}

void ChessBattleController::PrepareBattle() {
  ChessSceneController->PrepareBattle();
  UpdateSelection();
  ClearAlliances();
}

std::string ChessBattleController::GetSkipText(double seconds) const {
  // The cast cuts off fractions, so 4.9 seconds left reads as 4.
  const std::string left = std::to_string(static_cast<std::int32_t>(seconds)) + " " +
                           (Localization ? Localization->Get("SECONDS") : std::string("SECONDS"));
  return Localization ? Localization->Format("CHESS_ASK_SKIP_TEXT", {left}) : left;
}

void ChessBattleController::ClearRoundUsers() {
  if (ChessLocation* location = ChessSceneController->Location()) location->SetPlayersData("", "");
}

// Names both sides of the battle, shows them at the location and remembers the opponent. An id
// that belongs to no known user stands for the round's creature, whose name stays blank when the
// configuration has no entry for it.
std::pair<ChessSide, ChessSide> ChessBattleController::SetRoundUsers(
    std::int32_t round, const model::chess::BattleRoundBtlBasePart& base) {
  ClearRoundUsers();
  ChessLocation* location = ChessSceneController->Location();
  ChessSide creature;
  if (ChessConfig && BattlerConfig) {
    const auto creatures = ChessConfig->GetCreatures(round);
    if (!creatures.empty() && creatures.front())
      if (auto hero = BattlerConfig->TryHeroEntry(creatures.front()->Id); hero && !hero->NameID.empty()) {
        creature.Name = Localization ? Localization->Get(hero->NameID) : hero->NameID;
        creature.Icon = hero->Icon;
      }
  }
  const auto side = [&](const Guid& id) {
    if (const model::PlayerBattleData* user = GetUser(id.ToString()))
      return ChessSide{DisplayName(*user), *user, ""};
    return creature;
  };
  ChessSide attacker = side(base.Attacker);
  ChessSide defender = side(base.Defender);
  if (location) location->SetPlayersData(attacker.Name, defender.Name);
  // Only the defender is looked up, so _opponentId is empty in a battle against a creature.
  const model::PlayerBattleData* opponent = GetUser(base.Defender.ToString());
  _opponentId = opponent ? std::optional<std::string>(opponent->ID) : std::nullopt;
  return {std::move(attacker), std::move(defender)};
}

// Runs one battle from the versus title to the outcome panel. The playback is not handed to the
// executor but advanced here by MoveNext once per frame, which lets the same loop measure stalls
// and send the watching reports.
generic::Steps ChessBattleController::BattleRoutine(std::vector<battle_engine::RoundResult> rounds,
                                                    model::chess::BattleRoundBtlBasePart base) {
  _ownBattleBaseData = base;
  const std::int32_t round = _currentShapshot ? _currentShapshot->State.Round : 0;
  auto [attacker, defender] = SetRoundUsers(round, base);
  UpdateUsersPanel();
  IChessHud* ui = UI();
  if (ui) ui->HideSkip(true);
  // Must be set before SkipRoutine starts, because that routine ends as soon as it finds the flag
  // false.
  _skipAllowed = true;
  _skipClicked = false;
  _askSkipClicked = false;
  if (ui) co_yield ui->VersusRoutine(round, attacker, defender);

  std::shared_ptr<generic::IRoutine> skip;
  if (OwnBoard())
    skip = RoutineExecutor->StartRoutine(SkipRoutine());
  else if (ui)
    ui->HideSkip(true);
  auto playback = std::make_shared<generic::Routine>(BattleResultRoutine(std::move(rounds), 0, 0));
  double watch = 0;
  const double realStart = generic::RoutineClock().UnscaledTime();
  double gameTime = 0;
  double last = realStart;
  while (playback->MoveNext()) {
    co_yield generic::NextFrame();
    const double now = generic::RoutineClock().UnscaledTime();
    const double frame = now - last;
    last = now;
    // A frame counts at most a third of a second of game time, so a long stall shows as a pause.
    gameTime += std::min(frame, 1.0 / 3.0);
    watch += frame;
    // A pause of the application longer than five seconds skips the rest.
    if ((now - realStart) - gameTime > 5.0) SkipBattle();
    // A loop rather than a single test: a frame lasting two and a half periods sends two reports
    // and carries the half over.
    while (watch >= WatchPeriod) {
      watch -= WatchPeriod;
      ChessNetworking->SendBattleShowing(true, _currentBattleRound, _currentBattleAction);
    }
  }
  // Also ends a SkipRoutine that is still waiting, which hides its offer on the way out.
  _skipAllowed = false;
  ClearAlliances();
  HideBattleAlliances();
  co_yield generic::Wait::Seconds(1.0F);
  if (ui) ui->SetRoundStarted(false);
  ShowBattleResult(base, attacker.Name);
  ChessNetworking->SendBattleShowing(false, _currentBattleRound, _currentBattleAction);
  co_yield generic::Wait::Seconds(1.0F);
  StartWait();
}

generic::Steps ChessBattleController::BattleResultRoutine(std::vector<battle_engine::RoundResult> rounds,
                                                          std::int32_t startRound, std::int32_t startIndex) {
  _currentBattleAction = 0;
  _currentBattleRound = startRound;
  // The opening round is empty when no bonus or opening ability acts, so only a log without any
  // content counts as empty.
  const bool empty = std::none_of(rounds.begin(), rounds.end(), [](const battle_engine::RoundResult& round) {
    return !round.Contents().empty();
  });
  // An empty log is replaced by a pause of three seconds, so the outcome does not follow the
  // versus title at once.
  if (empty) {
    co_yield generic::Wait::Seconds(3.0F);
    co_return;
  }
  // The callbacks hold this reference and test it on each call. When the controller is gone, the
  // index report does nothing and the skip test answers true, which ends the playback.
  generic::Ref<ChessBattleController> self(this);
  for (std::size_t i = static_cast<std::size_t>(std::max(0, startRound)); i < rounds.size(); ++i) {
    // The start index applies to the first round played; later rounds begin at their first
    // content.
    co_yield PlayBoardRound(
        rounds[i], i == static_cast<std::size_t>(startRound) ? startIndex : 0,
        [self](std::int32_t index) {
          if (auto* c = self.Get()) c->_currentBattleAction = index;
        },
        [self] {
          const auto* c = self.Get();
          return !c || c->_skipClicked;
        });
    // Raised after the last round too, so three rounds played from 0 leave the counter at 3 for
    // the closing report.
    ++_currentBattleRound;
    if (_skipClicked) co_return;
  }
}

// Offers the skip in stages: a silent wait, then a countdown for an absent player, then a second
// wait before the plain skip button. Each stage gives up once _skipAllowed turns false, whether by
// a skip or by the end of the battle.
generic::Steps ChessBattleController::SkipRoutine() {
  // No counted action since the round start marks the player as away; both skip click handlers
  // count as actions.
  if (_roundActions < 1) _isAway = true;
  IChessHud* ui = UI();
  double waited = 0;
  double last = generic::RoutineClock().UnscaledTime();
  // Measures unscaled time. Each stage sets waited back to 0 while last runs on, so no frame is
  // counted twice.
  const auto tick = [&] {
    const double now = generic::RoutineClock().UnscaledTime();
    waited += now - last;
    last = now;
  };
  while (waited < SkipPeriod) {
    if (!_skipAllowed) {
      if (ui) ui->HideSkip(true);
      co_return;
    }
    co_yield generic::NextFrame();
    tick();
  }
  if (_isAway) {
    waited = 0;
    while (!_askSkipClicked) {
      if (!_skipAllowed) {
        if (ui) ui->HideSkip(true);
        co_return;
      }
      const double left = SkipWaitPeriod - waited;
      // An unanswered countdown skips the battle by itself.
      if (left <= 0) {
        SkipBattle();
        if (ui) ui->HideSkip(true);
        co_return;
      }
      if (ui) ui->ShowSkip(true, GetSkipText(left));
      co_yield generic::NextFrame();
      tick();
    }
    if (ui) ui->HideSkip(true);
  }
  waited = 0;
  while (waited < SkipBtnPeriod) {
    if (!_skipAllowed) {
      if (ui) ui->HideSkip(true);
      co_return;
    }
    co_yield generic::NextFrame();
    tick();
  }
  // The button stays up until the battle ends or is skipped, which the loop below notices through
  // _skipAllowed.
  if (ui) ui->ShowSkip(false, "");
  while (_skipAllowed) co_yield generic::NextFrame();
  if (ui) ui->HideSkip(false);
}

// The two flags stop different routines: _skipAllowed ends SkipRoutine, and _skipClicked ends the
// playback at its next skip test.
void ChessBattleController::SkipBattle() {
  _skipAllowed = false;
  _skipClicked = true;
}

void ChessBattleController::OnSkipClick() {
  CountAction();
  SkipBattle();
}

// Answers the countdown without skipping: SkipRoutine leaves that stage and goes on to the button.
void ChessBattleController::OnAskSkipClick() {
  CountAction();
  _askSkipClicked = true;
}

void ChessBattleController::ShowBattleResult(const model::chess::BattleRoundBtlBasePart& base,
                                             const std::string& title) {
  IChessHud* ui = UI();
  if (!ui) return;
  const ClientSnapshot* own = GetOwnSnapshot();
  // Someone still in the match but looking at a foreign board gets a neutral outcome with both
  // damage values, as the win or loss is not their own.
  if (!OwnBoard() && own && own->State != ClientState::Spectator && !_resultShown) {
    ui->ShowBattleOutcome(ChessBattleOutcome::Spectated, base.Winner, title, base.Dmg, base.AbsoluteDmg);
    return;
  }
  // The outcome is told from the attacker's side, since OnChessResponseBattle plays only battles
  // whose attacker is _currentUID. A win passes no damage, and a draw passes just the absolute
  // damage.
  switch (base.Winner) {
    case ArenaWinner::Defender:
      ui->ShowBattleOutcome(ChessBattleOutcome::Lose, base.Winner, title, base.Dmg, base.AbsoluteDmg);
      break;
    case ArenaWinner::Attacker:
      ui->ShowBattleOutcome(ChessBattleOutcome::Win, base.Winner, title, 0, 0);
      break;
    default:
      ui->ShowBattleOutcome(ChessBattleOutcome::Draw, base.Winner, title, 0, base.AbsoluteDmg);
      break;
  }
}

// Storing the result is what releases the wait in RoundPresentation.
void ChessBattleController::OnChessResponseBattleResult(const model::chess::BattleRoundResultDTO& dto) {
  _roundResult = dto;
}

bool ChessBattleController::StillPreparing() const {
  return _connected && _currentShapshot && _currentShapshot->State.State == RoomState::Preparing;
}

}  // namespace orvik::features::autochess
