// Room snapshots, the smaller state messages, the server's clock, the per-frame board processing,
// the waiting list after a battle and the players panel.
#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "engine/input/keyboard_input.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "generic/enums/enums.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/chess/chess_networking.h"
#include "model/chess/chess_rules.h"
#include "model/players/profile_helper.h"

namespace orvik::features::autochess {

using model::chess::ClientState;
using model::chess::RoomState;
using model::chess::SnapshotClient;

namespace {

// A disconnected player still counts as taking part, so losing the connection doesn't drop him
// from the waiting list or from the count of players.
bool IsClientActive(const ClientSnapshot& client) {
  return client.State == ClientState::Connected || client.State == ClientState::Disconnected;
}

}  // namespace

// The pointer leads into the stored snapshot and is dead once a new snapshot is assigned, so
// callers fetch it again after each replacement.
const ClientSnapshot* ChessBattleController::GetSnapshot(const Guid& id) const {
  if (!_currentShapshot) return nullptr;
  for (const ClientSnapshot& client : _currentShapshot->Clients)
    if (client.Id == id) return &client;
  return nullptr;
}

// The cast is sound because the snapshot is a non-const member and this method is itself
// non-const. It lets the message handlers share the lookup above.
ClientSnapshot* ChessBattleController::MutableSnapshot(const Guid& id) {
  return const_cast<ClientSnapshot*>(GetSnapshot(id));
}

const model::PlayerBattleData* ChessBattleController::GetUser(const std::string& id) const {
  for (const model::PlayerBattleData& user : _users)
    if (user.ID == id) return &user;
  return nullptr;
}

std::shared_ptr<const model::IAvatar> ChessBattleController::AvatarOf(const std::string& avatar) const {
  // A blank avatar is the placeholder's, so that a player with none has a picture in his frame.
  if (ProfileHelper == nullptr) return nullptr;
  // The index operator leaves an empty entry for an avatar seen for the first time. A lookup that
  // gives null stays empty and is therefore tried again on the next call.
  auto& known = _avatars[avatar];
  if (!known) known = ProfileHelper->AvatarInfo(avatar, false);
  return known;
}

bool ChessBattleController::BattlePlaying() const { return _routine && !_routine->IsFinished(); }

generic::DateTime ChessBattleController::GetTime() const {
  if (!_dateSync) return generic::DateTime::MinValue();
  // Server time is extrapolated, not polled. If a snapshot stamped 12:00:00 arrives at clock
  // 100.0, then at clock 103.0 this returns 12:00:03.23: three seconds elapsed plus the lead added
  // by SyncDate.
  const double elapsed = generic::RoutineClock().UnscaledTime() - _dateSync->second;
  return _dateSync->first + generic::TimeSpan::FromSeconds(elapsed);
}

void ChessBattleController::SyncDate(generic::DateTime serverTime) {
  _dateSync.emplace(serverTime + generic::TimeSpan::FromSeconds(ClockLead),
                    generic::RoutineClock().UnscaledTime());
}

void ChessBattleController::OnChessResponseSnapshot(const RoomSnapshot& snapshot) {
  // A snapshot the socket took in before the match was left reaches the main thread a frame later: it
  // would take the match for connected again, and the back key would ask the question of a match that
  // is no longer on screen.
  if (_prepareToExit) {
    Log("[ChessBattleController] OnChessResponseSnapshot after the exit, dropped");
    return;
  }
  // Stored before the check below, since GetCurrentSnapshot searches this very member. If the
  // current player is missing from it, the method stops before the match counts as connected.
  _currentShapshot = snapshot;
  Log("[ChessBattleController] OnChessResponseSnapshot: " + _currentUID.ToString() + ", state " +
      std::string(generic::EnumName(snapshot.State.State)));
  // A reconnect into another phase is taken as a fresh snapshot.
  if (_currentState != snapshot.State.State) _reconnected = false;
  IChessHud* ui = UI();
  IChessSceneController* scene = ChessSceneController;
  if (!GetCurrentSnapshot()) {
    std::string ids;
    for (const ClientSnapshot& client : snapshot.Clients)
      ids += (ids.empty() ? "" : ", ") + client.Id.ToString();
    generic::Ref<ChessBattleController> self(this);
    // The message may be closed after the controller is gone, so the callback holds a tracked
    // reference and tests it instead of capturing a bare this.
    ShowMessage("", "", "Could not get own client: " + _currentUID.ToString() + " in " + ids, [self] {
      if (auto* c = self.Get()) c->OnExitClick(false);
    });
    return;
  }
  SyncDate(snapshot.ServerTime);
  _connected = true;
  if (ui) ui->ToggleSpinner(false);
  ToggleSellHover(false);
  _justSellExit = 0;
  _coins = GetCurrentSnapshot()->Money;
  if (ui) ui->SetCoins(_coins);
  // Sampled once, before SetState, so that applying the state and rebuilding the cards below
  // follow the same answer. While a battle is being played, neither may happen: the board belongs
  // to the running battle routine.
  const bool playing = BattlePlaying();
  // After a reconnect into the same phase the HUD and decks are left as they stand. If a wish to
  // spectate was still pending, its request is sent again, as the new connection hasn't carried
  // it.
  if (!_reconnected) {
    SetState(!playing);
    ShowDecks(snapshot.BattleData.FinalDecks);
  } else if (_waitSpectate) {
    ChessNetworking->SendSpectateRequest(*_waitSpectate);
  }
  ResetPending();
  SetOwnState();
  if (!playing) {
    const ClientSnapshot& client = *GetCurrentSnapshot();
    // The board is emptied before the party and reserve are laid out from the snapshot, so cards
    // from the previous state don't remain beside the new ones.
    scene->ClearCards();
    UpdateOwnParty(client);
    UpdateOwnReserve(client);
    UpdateCardsShake(client);
    _ready = client.ReadyForBattle;
    if (snapshot.State.State == RoomState::Battling) {
      if (ui) ui->SetRoundStarted(false);
      if (!_reconnected) StartWait();
    } else {
      if (snapshot.State.Round != 0 && !_reconnected && ui) ui->ShowTimer(0);
      if (ui) {
        if (_ready)
          ui->PressReady();
        else
          ui->ShowReady(true);
      }
      // The previous bonus routine is stopped first, so two never offer bonuses at once. A
      // reconnect within the phase keeps the row the player had selected; otherwise the selection
      // starts from 0.
      StopRoutine(_bonusRoutine);
      _bonusRoutine =
          RoutineExecutor->StartRoutine(ShowStartBonusesRoutine(_reconnected ? _selectedBonusIndex : 0));
    }
  }
  // Cleared last, because the branches above still read it; the next snapshot is then handled as
  // an ordinary one.
  _reconnected = false;
}

// Works in two steps: the HUD parts that follow from the room state are refreshed on each call,
// while the switch that prepares the board or battle runs just when applySnapshotState is true.
// Callers pass false to refresh the HUD without disturbing a battle on the board.
void ChessBattleController::SetState(bool applySnapshotState) {
  if (!_currentShapshot) return;
  IChessHud* ui = UI();
  IChessSceneController* scene = ChessSceneController;
  const RoomState state = _currentShapshot->State.State;
  if (ui) {
    ui->SetRound(_currentShapshot->State.Round);
    // The waiting states and the closed room keep the state line; the apply step below writes it.
    const bool waiting = state == RoomState::Closed || state == RoomState::WaitFilling ||
                         state == RoomState::WaitForConnections;
    if (!waiting) ui->SetOverlayState(std::nullopt, false);
    if (state == RoomState::Preparing) {
      ui->TogglePrepareAlliances(true);
      UpdatePrepareAlliances();
    } else {
      ui->TogglePrepareAlliances(false);
    }
  }
  TogglePortraitAlliances(state == RoomState::Battling);
  UpdateUsersPanel();
  if (!applySnapshotState) return;
  switch (state) {
    case RoomState::WaitFilling:
      if (ui) ui->SetOverlayState(std::string("State is wait"), false);
      break;
    case RoomState::WaitForConnections:
      UpdateClientsState();
      break;
    case RoomState::Preparing:
      scene->PrepareRound();
      break;
    case RoomState::Battling:
      PrepareBattle();
      break;
    case RoomState::Closed:
      if (ui) ui->SetOverlayState(std::string(), false);
      break;
    default:
      break;
  }
}

void ChessBattleController::UpdateClientsState() {
  IChessHud* ui = UI();
  if (!_currentShapshot || !ui) return;
  // Disconnected players are included, so with six connected, one disconnected and one finished
  // out of eight the line reads "Waiting for players: 7 / 8".
  const auto active = std::count_if(_currentShapshot->Clients.begin(), _currentShapshot->Clients.end(),
                                    [](const ClientSnapshot& c) { return IsClientActive(c); });
  ui->SetOverlayState("Waiting for players: " + std::to_string(active) + " / " +
                          std::to_string(_currentShapshot->Clients.size()),
                      true);
}

// Follows _currentUID, not _ownUID: while another player's board is being watched, the health,
// money and experience shown are that player's. The hint then names him, falling back to his id
// when the lobby data doesn't list him.
void ChessBattleController::SetOwnState() {
  const ClientSnapshot* client = GetCurrentSnapshot();
  if (!client) return;
  IChessHud* ui = UI();
  ChessSceneController->SetCounter(client->Health);
  SetOwnMoney(client->Money);
  SetOwnExp(*client);
  if (!ui) return;
  std::string hint;
  if (!OwnBoard()) {
    const model::PlayerBattleData* user = GetUser(_currentUID.ToString());
    const std::string name = user ? DisplayName(*user) : _currentUID.ToString();
    hint = Localization ? Localization->Format("CHESS_SPECTATE_HINT", {name}) : name;
  }
  ui->SetOwnBoard(OwnBoard(), hint);
}

void ChessBattleController::SetOwnExp(const ClientSnapshot& client) {
  IChessHud* ui = UI();
  if (!ui) return;
  const auto& exp = client.ExpInfo;
  ui->SetLevel(exp.Lvl, exp.Experience, exp.NextLvlExp, exp.CurLvlExp);
  ui->SetLimit(exp.FieldLimit);
}

void ChessBattleController::OnChessResponseClientUpdated(const model::chess::ClientStateDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  client->State = dto.State;
  UpdateClientsState();
}

void ChessBattleController::OnClientPosition(const model::chess::ClientPositionDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  client->Position = dto.Position;
  UpdateUsersPanel();
}

void ChessBattleController::OnValueChanged(const model::chess::ClientHealthDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  client->Health = dto.Health;
  // The new health has to be in the snapshot before this call, since the panel's rows, including
  // each place, are rebuilt from it.
  UpdateUsersPanel();
  if (IsCurrent(dto.ClientId)) SetOwnState();
}

void ChessBattleController::OnBattleWatched(const model::chess::BtlWatchedDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  // Kept outside the snapshot, whose client has just the watched flag set here. GetWaitUsers
  // combines the two to pick between the ready and inactive icons.
  _clientsActive[dto.ClientId] = dto.Alive;
  client->BattleWatched = true;
}

void ChessBattleController::OnReady(const model::chess::ReadyForBtlDto& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  client->ReadyForBattle = dto.ReadyForBtl;
  // The player's own button is already pressed by OnReadyClick, so here it follows just the answer
  // for a watched player. The snapshot's flag is updated in either case.
  if (dto.ClientId != _ownUID && IsCurrent(dto.ClientId))
    if (IChessHud* ui = UI()) {
      if (dto.ReadyForBtl)
        ui->PressReady();
      else
        ui->ShowReady(true);
    }
}

void ChessBattleController::OnResponseNextStep(const generic::DateTime& time) {
  // The step's start stays as it was, so UpdateTimer measures the remaining share against the new
  // total length.
  if (_currentShapshot) _currentShapshot->State.NextStepTime = time;
}

void ChessBattleController::OnRestoreSnapshot(const RoomSnapshot& snapshot) {
  if (!_currentShapshot || _currentShapshot->Equals(snapshot)) return;
  const bool wasBattling = _currentShapshot->State.State == RoomState::Battling;
  // The stored match can't be carried over in these cases: the battle it shows has ended on the
  // server, or the server is in a later round, such as 5 against a stored 4. The match is left
  // instead of being patched.
  if ((wasBattling && snapshot.State.State != RoomState::Battling) ||
      _currentShapshot->State.Round < snapshot.State.Round) {
    ErrorExit("");
    return;
  }
  bool hasOwn = false;
  for (const ClientSnapshot& client : snapshot.Clients) hasOwn = hasOwn || client.Id == _ownUID;
  // A snapshot without the player is ignored and the stored one stays in place.
  if (!hasOwn) return;
  ResetPending();
  _currentShapshot = snapshot;
  // False keeps the switch in SetState from preparing a round or battle a second time; the phase
  // hasn't changed enough to need it.
  SetState(false);
  SetOwnState();
  if (const ClientSnapshot* own = GetOwnSnapshot()) {
    ChessSceneController->ClearCards();
    LayOutBoard(*own);
  }
}

void ChessBattleController::OnReadyClick() {
  CountAction();
  const ClientSnapshot* own = GetOwnSnapshot();
  if (!own) {
    Log("Error ready click: no own snapshot: " + _ownUID.ToString());
    return;
  }
  if (own->State != ClientState::Connected) {
    Log("Error ready click: user not connected: " + std::string(generic::EnumName(own->State)) + " " +
        _ownUID.ToString());
    return;
  }
  // Set without waiting for the server's answer, so the button reacts at once and UpdateTimer
  // won't press it again when time runs out.
  _ready = true;
  ChessNetworking->SendUserPrepared();
  if (IChessHud* ui = UI()) ui->PressReady();
}

void ChessBattleController::UpdateTimer() {
  IChessHud* ui = UI();
  if (!ui || !_currentShapshot) return;
  const auto& state = _currentShapshot->State;
  const generic::DateTime now = GetTime();
  // The step hasn't begun by the estimated server time, so the timer keeps what it shows.
  if (now < state.StepStartTime) return;
  // For a step from 12:00:00 to 12:00:30, at 12:00:12 left is 18 and total is 30, so the timer
  // gets a share of 0.6 and the number 18.
  const double left = (state.NextStepTime - now).TotalSeconds();
  const double total = (state.NextStepTime - state.StepStartTime).TotalSeconds();
  if (ui->TimerShown() && left < 1) {
    // Changes the button's look alone: _ready stays false and nothing is sent to the server from
    // here.
    if (!_ready) ui->PressReady();
    ui->HideTimer(0.5F);
  }
  // The test on total also guards the division below against a step of zero length. Whole seconds
  // are cut, not rounded, so 17.9 shows as 17.
  if (state.State != RoomState::Preparing || left <= 0 || total <= 0)
    ui->SetTimer(0, 0);
  else
    ui->SetTimer(static_cast<float>(left / total), static_cast<std::int32_t>(left));
}

void ChessBattleController::OnSceneProcess() {
  const ClientSnapshot* client = GetCurrentSnapshot();
  if (!_currentShapshot || !client || client->State == ClientState::None) return;
  IChessSceneController* scene = ChessSceneController;
  IChessHud* ui = UI();
  const RoomState state = _currentShapshot->State.State;
  if (state == RoomState::Preparing || state == RoomState::Battling) {
    UpdateTimer();
    const std::int32_t cards = scene->CardPointsCount();
    const std::int32_t limit = client->ExpInfo.FieldLimit;
    if (ui) ui->SetPointsCount(cards, limit);
    // The board writes the same count beside its field, so that it never stands at a stale "0 / 1".
    if (ChessLocation* location = scene->Location()) {
      location->SetPointsLimit(limit);
      location->SetPoints(cards, limit);
    }
  }
  // Touches are handled just on the player's own board, so a watched player's cards can't be
  // dragged.
  if (OwnBoard()) {
    const bool slotsOnly = state == RoomState::Battling;
    const bool onCanvas = scene->PointerOnCanvas();
    if (engine::mouse_touch_input::IsPressed()) {
      scene->ProcessTouchPressed(slotsOnly, onCanvas);
    } else {
      // The pointer is up while the grace count still runs, so the card that just left the sell
      // area is sold. This comes before ProcessTouchUp, which handles the same release on the
      // board.
      if (_justSellExit > 0 && _sellCard > 0) OnSellClick();
      scene->ProcessTouchUp(slotsOnly, onCanvas);
    }
  }
  // Counts frames spent off the sell area. From 10, the tenth such frame reaches 0 and forgets the
  // card; a release seen before that decrement still sells it. Hovering over the area again pauses
  // the count.
  if (_justSellExit > 0 && !_sellHover) {
    --_justSellExit;
    if (_justSellExit == 0) _sellCard = 0;
  }
  scene->ProcessSelection();
  // Comparing with the last handled selection makes UpdateSelection run once per change instead of
  // on every frame.
  if (scene->SelectedCard() != _previousSelection) {
    _previousSelection = scene->SelectedCard();
    UpdateSelection();
  }
}

// Marks the own battle as watched locally, without a server message, so the player's own row
// appears as finished. An earlier list is hidden before the new one starts. The HUD is given a
// function, not rows, so it can ask for the current state again.
void ChessBattleController::StartWait() {
  if (ClientSnapshot* own = MutableSnapshot(_ownUID)) own->BattleWatched = true;
  ClearAlliances();
  HideWait();
  if (IChessHud* ui = UI()) {
    generic::Ref<ChessBattleController> self(this);
    ui->StartWaitList([self] {
      const auto* c = self.Get();
      return c ? c->GetWaitUsers() : std::vector<ChessWaitUserData>{};
    });
  }
}

void ChessBattleController::HideWait() {
  if (IChessHud* ui = UI()) ui->HideWaitList();
}

std::vector<ChessWaitUserData> ChessBattleController::GetWaitUsers() const {
  std::vector<ChessWaitUserData> rows;
  if (!_currentShapshot) return rows;
  for (const ClientSnapshot& client : _currentShapshot->Clients) {
    // Spectators and finished players have no battle to wait for, so they get no row.
    if (!IsClientActive(client)) continue;
    ChessWaitUserData row;
    const std::string id = client.Id.ToString();
    const model::PlayerBattleData* user = GetUser(id);
    if (user) {
      row.User = *user;
      row.Avatar = AvatarOf(user->Avatar);
    }
    row.Title = user ? DisplayName(*user) : id;
    if (client.BattleWatched) {
      // No entry means no watched message has come for this player, as after StartWait sets the
      // flag for the own client. He is then taken to be alive.
      auto active = _clientsActive.find(client.Id);
      const bool alive = active == _clientsActive.end() || active->second;
      row.Icon = alive ? ChessWaitIcon::Ready : ChessWaitIcon::Inactive;
      row.Inactive = !alive;
    } else if (client.Id != _ownUID) {
      generic::Ref<ChessBattleController> self(const_cast<ChessBattleController*>(this));
      const std::string target = user ? user->ID : id;
      row.OnClick = [self, target] {
        if (auto* c = self.Get()) c->OnSpectateUserClick(target);
      };
    }
    const bool pair = _pairOpponentId && *_pairOpponentId == client.Id;
    row.ShowSelection = pair || IsCurrent(client.Id);
    // The pair opponent's colour wins when that same player is also the one being watched.
    if (const IChessHud* ui = UI()) row.SelectionColor = pair ? ui->CurrentPairColor() : ui->CurrentColor();
    if (user && ChessConfig)
      if (auto rank = ChessConfig->GetRank(user->ChessScore.Points)) row.RankIcon = rank->IconID;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::pair<std::int32_t, std::vector<ChessUserData>> ChessBattleController::GetUsers() const {
  if (!_currentShapshot || _currentShapshot->Clients.empty() || _users.empty()) return {0, {}};
  std::vector<const ClientSnapshot*> order;
  for (const ClientSnapshot& client : _currentShapshot->Clients) order.push_back(&client);
  // Sorts pointers, so the snapshot keeps its own order. A positive comparison puts the greater
  // client first, and the stable sort leaves equal ones in snapshot order.
  std::stable_sort(order.begin(), order.end(), [](const ClientSnapshot* a, const ClientSnapshot* b) {
    return model::chess::StandardPositionComparer::Compare(SnapshotClient(*a), SnapshotClient(*b)) > 0;
  });
  const bool anyActive = std::any_of(order.begin(), order.end(), [](auto* c) { return IsClientActive(*c); });
  const bool closed = _currentShapshot->State.State == RoomState::Closed;
  std::int32_t ownPlace = 0;
  std::vector<ChessUserData> rows;
  for (const model::PlayerBattleData& user : _users) {
    ChessUserData row;
    row.User = user;
    row.Avatar = AvatarOf(user.Avatar);
    row.Title = DisplayName(user);
    const auto found = std::find_if(order.begin(), order.end(),
                                    [&](const ClientSnapshot* c) { return c->Id.ToString() == user.ID; });
    // A user with no client in the snapshot still gets a row, holding just his user data, picture
    // and name.
    if (found != order.end()) {
      const ClientSnapshot& client = **found;
      row.Coins = client.Money;
      row.Worth = model::chess::ChessUtils::GetClientWorth(SnapshotClient(client));
      row.Level = client.ExpInfo.Lvl;
      // Places start at 1, so the first client in the order gets 1.
      row.Place = static_cast<std::int32_t>(found - order.begin()) + 1;
      row.Value = client.Health;
      row.Hide = client.State == ClientState::Spectator || client.State == ClientState::Finished;
      row.Own = IsCurrent(client.Id);
      // This is the place of the player being watched, as Own follows _currentUID; it remains 0 if
      // no row matches him.
      if (row.Own) ownPlace = row.Place;
      if (!row.Own && _currentShapshot->State.State == RoomState::Battling)
        row.InBattle = _opponentId && *_opponentId == user.ID;
      if (auto result = _clientResults.find(client.Id); result != _clientResults.end())
        row.Ratings = std::pair<std::int32_t, std::int32_t>(result->second.first, result->second.second);
      row.IsPlaying = IsClientActive(client) && anyActive && !closed;
      if (const auto* field = client.FieldCards()) {
        std::vector<std::pair<std::int64_t, ChessUserCard>> cards;
        for (const auto& card : *field) {
          std::int64_t power = 0;
          if (BattlerClickerUIFormer) {
            std::int32_t cap = 0;
            if (HeroesConfig)
              if (auto rarity = HeroesConfig->GetRarityEntry(card.Rarity)) cap = rarity->MaxGildLevel;
            const std::int32_t gild = model::chess::ChessUtils::GetGildpoints(client.ExpInfo.Lvl, cap);
            // Power serves just to order the cards. Without the former each power is 0, and the
            // stable sort below then keeps the field's order.
            power = BattlerClickerUIFormer->GetPower(card.HeroId, card.Rarity, gild, card.Stars, 0, 1);
          }
          ChessUserCard row{card.HeroId, card.Stars, card.Rarity, {}};
          if (BattlerConfig)
            if (auto hero = BattlerConfig->TryHeroEntry(card.HeroId)) row.Icon = hero->Icon;
          cards.push_back({power, std::move(row)});
        }
        std::stable_sort(cards.begin(), cards.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [power, card] : cards) row.Cards.push_back(card);
      }
    }
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ChessUserData& a, const ChessUserData& b) { return a.Place < b.Place; });
  return {ownPlace, std::move(rows)};
}

// Rebuilds every row from the snapshot on each call, so handlers change the snapshot first and
// then call this, without patching single rows.
void ChessBattleController::UpdateUsersPanel() {
  IChessHud* ui = UI();
  if (!ui) return;
  auto [place, rows] = GetUsers();
  ui->SetUserPlace(place);
  generic::Ref<ChessBattleController> self(this);
  ui->UpdateUsersData(rows, [self](std::string id) {
    if (auto* c = self.Get()) c->OnSpectateUserClick(std::move(id));
  });
}

void ChessBattleController::OnUsersClick() {
  CountAction();
  IChessHud* ui = UI();
  if (!ui) return;
  // The same tap closes an open panel and returns early, leaving the shop, hint and alliances as
  // they are. Opening fills the rows at once and closes those three.
  if (ui->UsersVisible()) {
    ui->HideUsers();
    return;
  }
  ui->ShowUsers();
  UpdateUsersPanel();
  ui->ToggleShop(false);
  ui->HideHint();
  ui->HideAlliances();
}

}  // namespace orvik::features::autochess
