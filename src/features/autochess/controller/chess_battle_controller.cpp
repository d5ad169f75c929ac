// Connecting, reconnecting, the subscriptions, errors and every way out of a match.
#include "features/autochess/controller/chess_battle_controller.h"

#include <fmt/core.h>

#include <algorithm>

#include "config/chess/chess_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "engine/logging/partial_logger.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/sound/sound_notifier.h"
#include "features/autochess/commands/chess_mode_commands.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "framework/core/facade.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/chess/chess_networking.h"
#include "model/events/global_events.h"
#include "model/events/request_events.h"
#include "model/events/sound_events.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_controller.h"
#include "ui/screens/back_key.h"

namespace orvik::features::autochess {

using model::chess::ChessErrorType;
using model::chess::ChessNetworkingState;
using model::chess::RoomState;

namespace {

constexpr const char* Ambient = "common_add_ambient_base_btl";

// Text counts as blank when it is empty or holds nothing but spaces, tabs, carriage returns and
// line feeds, because the search finds no other character in either case.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The wait loops use only the difference between two readings of this clock, so its starting point
// does not matter.
double Now() { return generic::RoutineClock().UnscaledTime(); }

// The failures built here come from the socket or from a wait, not from an HTTP request, so the
// method is UNKNOWN. The code stays 0 unless the caller has a socket code to pass on. The shared
// pointer lets the reconnect routine hold the error across frames.
std::shared_ptr<const model::NetworkingException> NetError(std::string message, std::string key,
                                                           std::int32_t code = 0) {
  return std::make_shared<const model::NetworkingException>(std::move(message), model::HttpMethod::UNKNOWN,
                                                            std::move(key), code);
}

}  // namespace

// A clan prefix "AB" and a name "Kim" give "[AB] Kim". Without a clan, or with a blank prefix, the
// name comes back alone, so empty brackets are not shown.
std::string DisplayName(const model::PlayerBattleData& user) {
  if (user.Clan && !Blank(user.Clan->Prefix)) return "[" + user.Clan->Prefix + "] " + user.Name;
  return user.Name;
}

ChessBattleController::ChessBattleController() {
  // Logging is optional. When the logger cannot be set up, _log stays empty and Log drops its
  // text. Otherwise the lambda's copy of the shared pointer keeps the logger alive as long as _log
  // holds it.
  if (std::shared_ptr<engine::PartialLogger> file = engine::PartialLogger::TryInit("chess"))
    _log = [file](std::string_view text) { file->Log(text); };
}

void ChessBattleController::Log(std::string_view text) const {
  if (_log) _log(text);
}

namespace {

// The connect data as the match log shows it: the seat's connect secret and a private room's key are
// never written.
std::string DescribeConnect(const model::ChessConnectData& data) {
  // Each part is written only if present. With a token alone the result looks like "{token: 7,
  // room: 3, users: [a, b], commentator: false}", and with neither part it is "{}".
  std::string text = "{";
  if (data.PlayToken) {
    text += "token: " + data.PlayToken->Id + ", room: " + data.PlayToken->RoomId + ", users: [";
    for (std::size_t i = 0; i < data.PlayToken->Users.size(); ++i)
      text += (i ? ", " : "") + data.PlayToken->Users[i].ID;
    text += "], commentator: " + std::string(data.PlayToken->Commentator ? "true" : "false");
  }
  if (data.WatchData) {
    // The leading comma depends on the token part having been written. Participants are given as a
    // count, not by ID.
    text += std::string(data.PlayToken ? ", " : "") + "watch: " + data.WatchData->Client +
            ", participants: " + std::to_string(data.WatchData->Participants.size());
  }
  return text + "}";
}

}  // namespace
ChessBattleController::~ChessBattleController() = default;

// May return null, so callers test the result. The connecting routine asks again after its waits
// instead of keeping the pointer across frames.
IChessHud* ChessBattleController::UI() const { return ChessHud.Get(); }

// Takes the handle by reference and clears it, so a second call on the same handle finds null and
// stops nothing. Without an executor the handle is only dropped.
void ChessBattleController::StopRoutine(std::shared_ptr<generic::IRoutine>& routine) {
  if (routine && RoutineExecutor) RoutineExecutor->StopRoutine(routine);
  routine = nullptr;
}

void ChessBattleController::CountAction() {
  ++_roundActions;
  _isAway = false;
}

// Starts a match from a clean state: it resets the fields of the previous match, hooks up the
// events on first use, clears the scene and HUD, then starts two routines side by side.
// ConnectRoutine watches the socket, while ConnectingRoutine, started through ShowConnect, runs
// the overlay and the time-out.
void ChessBattleController::Connect(const model::ChessConnectData& data, const Guid& playerId,
                                    const std::string& url) {
  Log("Connect start: data " + DescribeConnect(data) + ", playerId " + playerId.ToString() + ", url " + url);
  _isAway = false;
  _connections = 0;
  _roundActions = 1;
  _ownUID = playerId;
  _clientResults.clear();
  _currentShapshot.reset();
  // Must be false before the routines start, since ConnectingRoutine ends at its next check when
  // it is set, and Reconnect refuses to run.
  _prepareToExit = false;
  _exitNotice = false;
  _reconnected = false;
  _connected = false;
  _ownBattleCardsSnapshot.reset();
  _ownBattleBaseData = {};
  _token = data.PlayToken;
  _users.clear();
  _avatars.clear();
  // The token's user list wins when it has entries. A missing or empty one falls back to the
  // watched match's participants, and with neither the list stays empty.
  if (_token && !_token->Users.empty())
    _users = _token->Users;
  else if (data.WatchData)
    _users = data.WatchData->Participants;
  _roundResult.reset();
  _roundBonus.reset();
  _opponentId.reset();
  _pairOpponentId.reset();
  _clientsActive.clear();
  _isShowingSpectate = _isExitingSpectate = _expPending = _rerollPending = _resultShown = false;
  _waitSpectate.reset();
  _rarityLimit = 0;
  // Keeps the highest rarity ID: entries with IDs 1, 4 and 3 give 4. Null entries are skipped, and
  // without a configuration the limit stays 0.
  if (HeroesConfig)
    for (const auto& rarity : HeroesConfig->GetAllRarityEntries())
      if (rarity) _rarityLimit = std::max(_rarityLimit, rarity->ID);
  // Stored before the empty check so that an empty address also replaces the previous one.
  // ExitView reads an empty _url as having no match to leave.
  _url = url;
  if (url.empty()) return;

  // Remembered before the flag changes, so the log line tells whether an earlier call had already
  // subscribed.
  const bool initialized = _initialized;
  // The controller serves several matches in turn, but its handlers are registered once. Repeating
  // Subscribe for each match would register them again.
  if (!_initialized) {
    _initialized = true;
    Subscribe();
  }
  Log(fmt::format("Connect: initialized {}, token: {}", initialized, _token ? _token->Id : "null"));
  // OnConnected needs the watch data after this call has returned, and again after each reconnect,
  // so a copy is kept.
  _data = data;
  IChessSceneController* scene = ChessSceneController;
  IChessHud* ui = UI();
  if (ui) ui->ToggleSpinner(false);
  scene->Toggle(true, false);
  // The scene keeps this function, so it captures a Ref and looks the controller up at call time.
  // If the controller is gone, the call does nothing.
  scene->SetProcessAction([self = generic::Ref<ChessBattleController>(this)] {
    if (auto* controller = self.Get()) controller->OnSceneProcess();
  });
  ClearAlliances();
  HideBattleAlliances();
  if (ui) {
    ui->HideAlliances();
    ui->HideResults();
    ui->HideBonuses();
    ui->TogglePrepareAlliances(false);
    ui->ToggleShop(false);
    ui->HideTimer(0);
    ui->HideSkip(true);
    ui->HideReady();
  }
  if (ChessLocation* location = scene->Location()) location->SetPlayersData("", "");
  // A preference that was not stored reads as 0, so the hint is off until 1 has been saved.
  _showShopHint = engine::PlayerPrefsWithCache::Shared().GetInt(ShopHintKey, 0) == 1;
  if (ui) ui->SetShopHintCheck(_showShopHint);
  ShowConnect();
  // A second Connect may come while the first is still polling. Stopping the old routine first
  // keeps one poller, so OnConnected is not run twice for the same open socket.
  StopRoutine(_connectRoutine);
  _connectRoutine = RoutineExecutor->StartRoutine(ConnectRoutine());
}

// Called once, from the first Connect with an address. Networking and the scene are dereferenced
// without a test and must exist by then. The HUD and both notifiers are optional, and one that is
// absent at this moment is passed over.
void ChessBattleController::Subscribe() {
  model::chess::IChessNetworking& net = *ChessNetworking;
  net.OnSocketDisconnected.Subscribe(this, &ChessBattleController::OnSocketDisconnected);
  net.OnSocketError.Subscribe(this, &ChessBattleController::OnSocketError);
  net.OnSocketClosed.Subscribe(this, &ChessBattleController::OnSocketClosed);
  net.OnChessResponse.Subscribe(this, &ChessBattleController::OnChessResponse);
  net.OnChessResponseError.Subscribe(this, &ChessBattleController::OnChessResponseError);
  net.OnChessResponseSnapshot.Subscribe(this, &ChessBattleController::OnChessResponseSnapshot);
  net.OnResponseClientUpdated.Subscribe(this, &ChessBattleController::OnChessResponseClientUpdated);
  net.OnResponseBaseClientResult.Subscribe(this, &ChessBattleController::OnChessResponseBaseClientResult);
  net.OnResponseRatingClientResult.Subscribe(this, &ChessBattleController::OnChessResponseRatingClientResult);
  net.OnClientPosition.Subscribe(this, &ChessBattleController::OnClientPosition);
  net.OnClientCards.Subscribe(this, &ChessBattleController::OnClientCards);
  net.OnBattleWatched.Subscribe(this, &ChessBattleController::OnBattleWatched);
  net.OnReady.Subscribe(this, &ChessBattleController::OnReady);
  net.OnChessResponseRoundStart.Subscribe(this, &ChessBattleController::OnChessResponseRoundStart);
  net.OnChessResponseCardSold.Subscribe(this, &ChessBattleController::OnChessCardSold);
  net.OnChessResponseCardBought.Subscribe(this, &ChessBattleController::OnChessCardBought);
  net.OnCardBoughtWithUpgrade.Subscribe(this, &ChessBattleController::OnChessCardBoughtWithUpgrade);
  net.OnChessResponseCardMoved.Subscribe(this, &ChessBattleController::OnChessCardMoved);
  net.OnChessResponseExpBought.Subscribe(this, &ChessBattleController::OnChessExpBought);
  net.OnExpCost.Subscribe(this, &ChessBattleController::OnExpCost);
  net.OnBattleStop.Subscribe(this, &ChessBattleController::OnBattleStop);
  net.OnChessResponseShopRefreshed.Subscribe(this, &ChessBattleController::OnChessShopRefreshed);
  net.OnChessResponseCardUpgraded.Subscribe(this, &ChessBattleController::OnChessResponseCardUpgraded);
  net.OnCardChanges.Subscribe(this, &ChessBattleController::OnChessResponseCardChanges);
  net.OnBonusesToChoose.Subscribe(this, &ChessBattleController::OnBonusesToChoose);
  net.OnChessResponseBonus.Subscribe(this, &ChessBattleController::OnChessResponseBonus);
  net.OnShopLockChanged.Subscribe(this, &ChessBattleController::OnChessResponseShopLockChanged);
  net.OnChessResponseShopRefreshCostChanged.Subscribe(
      this, &ChessBattleController::OnChessResponseShopRefreshCostChanged);
  net.ValueChanged.Subscribe(this, &ChessBattleController::OnValueChanged);
  net.PricesChanged.Subscribe(this, &ChessBattleController::PricesChanged);
  net.CoinsChanged.Subscribe(this, &ChessBattleController::CoinsChanged);
  net.CardsCountChanged.Subscribe(this, &ChessBattleController::OnCardsCountChanged);
  net.OnResponseNextStep.Subscribe(this, &ChessBattleController::OnResponseNextStep);
  net.OnChessResponseBattle.Subscribe(this, &ChessBattleController::OnChessResponseBattle);
  net.OnChessResponseBattleResult.Subscribe(this, &ChessBattleController::OnChessResponseBattleResult);
  net.OnSpectate.Subscribe(this, &ChessBattleController::OnSpectate);
  net.OnRestoreSnapshot.Subscribe(this, &ChessBattleController::OnRestoreSnapshot);
  net.OnProcessorStopped.Subscribe(this, &ChessBattleController::OnProcessorStopped);
  net.OnPingResponse.Subscribe(this, &ChessBattleController::OnPingResponse);

  IChessSceneController& scene = *ChessSceneController;
  // The scene takes plain functions instead of an owner and a method, so these check through the
  // Ref that the controller still exists. Both are set before Initialize runs.
  generic::Ref<ChessBattleController> self(this);
  scene.SetOnCardPosition([self](std::int32_t id, model::chess::MoveTarget target, BoardCell cell) {
    if (auto* c = self.Get()) c->OnCardPosition(id, target, cell);
  });
  scene.SetOnCardHint([self](std::int32_t index) {
    if (auto* c = self.Get()) c->OnCardHint(index);
  });
  scene.Initialize();

  if (IChessHud* ui = UI()) {
    ui->ReadyClicked.Subscribe(this, &ChessBattleController::OnReadyClick);
    ui->SkipClicked.Subscribe(this, &ChessBattleController::OnSkipClick);
    ui->AskClicked.Subscribe(this, &ChessBattleController::OnAskSkipClick);
    ui->ShopCardClicked.Subscribe(this, &ChessBattleController::OnShopCardClick);
    ui->HintClicked.Subscribe(this, &ChessBattleController::OnShopHintClick);
    ui->BonusCardClicked.Subscribe(this, &ChessBattleController::OnBonusCardClick);
    ui->BonusAbilityClicked.Subscribe(this, &ChessBattleController::OnBonusAbilityClick);
    ui->ExpClicked.Subscribe(this, &ChessBattleController::OnExpClick);
    ui->LockClicked.Subscribe(this, &ChessBattleController::OnShopLockClick);
    ui->ShopHintClicked.Subscribe(this, &ChessBattleController::OnToggleShopHintClick);
    ui->RerollClicked.Subscribe(this, &ChessBattleController::OnRerollClick);
    ui->SellClicked.Subscribe(this, &ChessBattleController::OnSellClick);
    ui->SellEnter.Subscribe(this, &ChessBattleController::OnSellEnter);
    ui->SellExit.Subscribe(this, &ChessBattleController::OnSellExit);
    ui->UsersClicked.Subscribe(this, &ChessBattleController::OnUsersClick);
    ui->RightPanelButtonClicked.Subscribe(this, &ChessBattleController::OnRightPanelButtonClick);
    ui->RightPanelClicked.Subscribe(this, &ChessBattleController::OnRightPanelClick);
    ui->SpectateExitClicked.Subscribe(this, &ChessBattleController::OnSpectateExitClick);
    ui->ShopClicked.Subscribe(this, &ChessBattleController::OnShopClick);
    ui->AlliancesBackClicked.Subscribe(this, &ChessBattleController::HideAlliances);
    ui->AlliancesShortcutClicked.Subscribe(this, &ChessBattleController::ShowAlliancesMenu);
    ui->BattleAllianceClicked.Subscribe(this, &ChessBattleController::OnBattleAllianceClick);
    ui->InventoryAlliancesClicked.Subscribe(this, &ChessBattleController::OnInventoryAlliancesClick);
    ui->InventoryRulesClicked.Subscribe(this, &ChessBattleController::OnInventoryRulesClick);
    ui->InventoryItemsClicked.Subscribe(this, &ChessBattleController::OnInventoryItemsClick);
    ui->InventoryItemClicked.Subscribe(this, &ChessBattleController::OnInventoryItemClick);
    ui->InventoryAllianceClicked.Subscribe(this, &ChessBattleController::OnInventoryAllianceClick);
    ui->HintAllianceClicked.Subscribe(this, &ChessBattleController::OnInventoryAllianceClick);
    // Both exit buttons lead to OnExitClick and differ only in its argument, which a bare method
    // pointer could not carry. True selects the wording for a match that has ended for the player.
    ui->ResultsExitClicked.Subscribe(generic::Callback<void()>::Closure(this, [self] {
      if (auto* c = self.Get()) c->OnExitClick(true);
    }));
    ui->ResultsSpectateClicked.Subscribe(this, &ChessBattleController::ShowUserResults);
    ui->ExitClicked.Subscribe(generic::Callback<void()>::Closure(this, [self] {
      if (auto* c = self.Get()) c->OnExitClick(false);
    }));
  }
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(true, this,
                                                             &ChessBattleController::OnGameStopped);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(
        true, this, &ChessBattleController::OnNetworkingError);
}

void ChessBattleController::OnInjected() {
  if (!BackKeys) return;
  const generic::Ref<ChessBattleController> self(this);
  // The consumer's result tells whether the key was used here. Once the controller is gone it
  // reports false.
  BackKeys->AddConsumer([self] {
    ChessBattleController* controller = self.Get();
    return controller != nullptr && controller->ExitView();
  });
}

// Returns true when the back key was used here, and false when there is no HUD, no match, or
// leaving has already begun. The order of the checks matters, as the states overlap.
bool ChessBattleController::ExitView() {
  IChessHud* ui = UI();
  if (!ui) return false;
  // Has to come before the _prepareToExit check, because ErrorExit sets both flags. In the other
  // order the key would be refused while the notice is still open.
  if (_exitNotice) {
    // The match is over already: the back key closes its notice, and the close leaves the match.
    if (!ui->CloseMessage()) Exit(true);
    return true;
  }
  if (_prepareToExit || _url.empty()) return false;
  if (!_connected) {
    // Before the match server has answered there is nothing to ask: the back key gives the
    // connection up and returns to the lobby, where the player can continue the match.
    Log("ExitView: connecting given up");
    Exit(true);
    return true;
  }
  // Once the match has ended for the player the question says so: it no longer goes on without him.
  if (!ui->CloseMessage()) OnExitClick(_resultShown);
  return true;
}

void ChessBattleController::ShowConnect() {
  IChessHud* ui = UI();
  if (ui) {
    ui->SetOverlayState(std::string("Connecting"), false);
    ui->ToggleOverlayWait(true);
    ui->SetOverlayFade(1);
    // A queue match that lists the points by place is a rating match; a private room never is.
    if (_token && Blank(_token->Key.value_or("")) && _token->RatingsValue) {
      ChessRatingHint hint;
      // Points are added up in 64 bits to leave room for the total. Dividing by the signed size
      // keeps the division signed too. Points of 100, 101 and 104 give 305 / 3 = 101, the fraction
      // being dropped, and an empty list gives 0 instead of a division by zero.
      std::int64_t sum = 0;
      for (const model::PlayerBattleData& user : _users) sum += user.ChessScore.Points;
      hint.Average = _users.empty() ? 0 : static_cast<std::int32_t>(sum / std::ssize(_users));
      if (const model::PlayerBattleData* own = GetUser(_ownUID.ToString())) hint.Own = own->ChessScore.Points;
      hint.Ratings = *_token->RatingsValue;
      ui->SetRatingHint(std::move(hint));
    } else {
      // Clears a hint that an earlier rating match may have left in the HUD.
      ui->SetRatingHint(std::nullopt);
    }
  }
  // Started even without a HUD, since this routine also holds the connection time-out.
  RoutineExecutor->StartRoutine(ConnectingRoutine(!_token.has_value()));
}

// Keeps the overlay up until the match is connected and a minimum time has passed. It ends in one
// of three ways: leaving has begun, the connection is ready, or the wait ran out. An open socket
// alone is not enough, as OnConnected does not set _connected.
generic::Steps ChessBattleController::ConnectingRoutine(bool) {
  double elapsed = 0;
  double last = Now();
  while (true) {
    // No handle to this routine is kept, so PrepareExitChess cannot stop it directly. This flag is
    // how it learns that the match is being left.
    if (_prepareToExit) co_return;
    IChessHud* ui = UI();
    if (ui) {
      ui->ToggleSpinner(false);
      // The fade falls from 1 to 0 during the first second: 0.75 after a quarter of a second, and
      // 0 from one second on, where the clamp holds it.
      ui->SetOverlayFade(1.0F - static_cast<float>(std::clamp(elapsed, 0.0, 1.0)));
    }
    const double now = Now();
    elapsed += now - last;
    last = now;
    // The minimum is checked afresh each frame, because the snapshot may arrive during the wait.
    // If it shows a match in the preparing or battling state, the overlay may go after 3 seconds.
    // With no snapshot, or another state, it stays for at least 5.
    const bool running = _currentShapshot && (_currentShapshot->State.State == RoomState::Preparing ||
                                              _currentShapshot->State.State == RoomState::Battling);
    const double minimum = running ? 3.0 : 5.0;
    if (elapsed >= minimum && _connected) break;
    // The connected check above comes first, so a connection that is ready in the same frame beats
    // the time-out. Requiring the minimum here as well means that a shorter ConnectWaitPeriod does
    // not cut the wait below 3 or 5 seconds.
    if (elapsed >= minimum && elapsed >= ConnectWaitPeriod) {
      RequestController->Abort(
          *NetError(fmt::format("Timeout {0} of {1}", elapsed, ConnectWaitPeriod), "chess/connect"), true);
      co_return;
    }
    co_yield generic::NextFrame();
  }
  // The overlay's own routine is yielded before the ambient sound is requested. The HUD is then
  // looked up again, as it may have changed in the meantime.
  if (IChessHud* ui = UI()) co_yield ui->HideOverlay();
  if (Sounds)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Autochess, true, false});
  if (IChessHud* ui = UI()) ui->ToggleOverlayWait(false);
}

// Asks for the connection once, then checks the socket each frame. An open socket leads to the
// handshake in OnConnected, and a reported error ends the polling.
generic::Steps ChessBattleController::ConnectRoutine() {
  Log("ConnectRoutine: " + _url + ", token " + (_token ? _token->Id : "null"));
  ChessNetworking->Connect(_url);
  while (true) {
    if (ChessNetworking->GetState() == ChessNetworkingState::SocketOpen) {
      OnConnected();
      // The routine clears its own handle when it is done, so a later StopRoutine has nothing to
      // stop.
      _connectRoutine = nullptr;
      co_return;
    }
    // The connecting routine's time-out ends the match.
    if (!ChessNetworking->Error().empty()) co_return;
    co_yield generic::NextFrame();
  }
}

// Sends the handshake for a socket that has just opened, both the first time and after a
// reconnect. A play token takes precedence over watch data, so with both present the client joins
// as the token's holder.
void ChessBattleController::OnConnected() {
  if (_token) {
    // On a reconnect _currentUID keeps the value it had before the drop instead of going back to
    // the player's own ID.
    if (!_reconnected) _currentUID = _ownUID;
    // A missing or unreadable connect ID becomes a default Guid, and the message is still sent,
    // leaving the answer to the server.
    const std::optional<Guid> connect = ostrel::Guid::TryParse(_token->ConnectId.value_or(""));
    ChessNetworking->SendConnect(connect.value_or(Guid()));
  } else if (_data.WatchData) {
    // A watcher returns to the watched client here even after a reconnect, unlike a player.
    _currentUID = ostrel::Guid::TryParse(_data.WatchData->Client).value_or(Guid());
    ChessNetworking->SendWatchConnect(
        _ownUID, ostrel::Guid::TryParse(_data.WatchData->ConnectId).value_or(Guid()), _currentUID);
  }
  ++_connections;
  Log(fmt::format("OnConnected: token {}, reconnected {}, uid {}, own {}", _token ? _token->Id : "null",
                  _reconnected, _currentUID.ToString(), _ownUID.ToString()));
}

// The socket's code and text travel with the error, so that if reconnecting fails, the abort
// reports why the connection was lost.
void ChessBattleController::OnSocketDisconnected(std::int32_t code, const std::string& error) {
  Log(fmt::format("OnSocketDisconnected: code {}, error {}", code, error));
  Reconnect(NetError(error, "chess/socket/disconnected", code));
}

void ChessBattleController::OnSocketClosed(std::int32_t code, const std::string& error) {
  Log(fmt::format("OnSocketClosed: code {}, error {}", code, error));
  Reconnect(NetError(error, "chess/socket/closed", code));
}

void ChessBattleController::Reconnect(std::shared_ptr<const model::NetworkingException> error) {
  // PrepareExitChess sets this flag before it disconnects, so a close event caused by leaving does
  // not open a new connection.
  if (_prepareToExit) {
    Log("Reconnect exit");
    return;
  }
  Log("Reconnect: " + (error ? std::string(error->what()) : std::string("null")));
  // A single drop may be reported both as disconnected and as closed. The second report finds the
  // routine still running and is ignored, so the first error is the one kept.
  if (_reconnectRoutine && !_reconnectRoutine->IsFinished()) {
    Log("Already reconnecting");
    return;
  }
  _reconnectRoutine = RoutineExecutor->StartRoutine(ReconnectRoutine(std::move(error)));
}

// Tries the stored address once and waits up to ReconnectWaitPeriod. The error is taken by value
// because the routine goes on after its caller has returned.
generic::Steps ChessBattleController::ReconnectRoutine(
    std::shared_ptr<const model::NetworkingException> error) {
  Log("ReconnectRoutine");
  // The new connection is requested a frame later, not in the step that starts the routine.
  co_yield generic::NextFrame();
  ChessNetworking->Connect(_url);
  double elapsed = 0;
  double last = Now();
  bool opened = false;
  std::shared_ptr<const model::NetworkingException> failure;
  while (true) {
    // The error is tested before the state, so a failure ends the wait even if the state still
    // reads as open.
    if (!ChessNetworking->Error().empty()) {
      failure = NetError(ChessNetworking->Error(), "chess/socket/reconnect");
      break;
    }
    if (ChessNetworking->GetState() == ChessNetworkingState::SocketOpen) {
      opened = true;
      break;
    }
    const double now = Now();
    elapsed += now - last;
    last = now;
    if (elapsed >= ReconnectWaitPeriod) break;
    co_yield generic::NextFrame();
  }
  if (opened) {
    // The state is taken back from the last snapshot, or set to WaitFilling when none has arrived
    // yet.
    _currentState = _currentShapshot ? _currentShapshot->State.State : RoomState::WaitFilling;
    // Must be set before OnConnected, which reads it to decide whether to keep _currentUID.
    _reconnected = true;
    OnConnected();
    Log(fmt::format("Reconnected: {} sec", elapsed));
  } else {
    // The original cause comes first, then the failure of this attempt, and a time-out error is
    // made only when there is neither. A drop with code 5 followed by a failed attempt is
    // therefore reported with code 5.
    if (!error) error = failure;
    if (!error)
      error = NetError(fmt::format("Timeout {0} of {1}", elapsed, ReconnectWaitPeriod), "chess/reconnect");
    RequestController->Abort(*error, true);
  }
  // Cleared after success and failure alike, so that the next drop can start a new attempt.
  _reconnectRoutine = nullptr;
}

// Only asks the question; the match is left when the player confirms. No OnClose is set, so no
// exit is tied to closing the message.
void ChessBattleController::OnExitClick(bool results) {
  generic::Ref<ChessBattleController> self(this);
  ChessMessage message;
  message.TitleKey = results ? "CHESS_EXIT_POPUP_TITLE_RESULTS" : "CHESS_EXIT_POPUP_TITLE";
  message.TextKey = results ? "CHESS_EXIT_POPUP_TEXT_RESULTS" : "CHESS_EXIT_POPUP_TEXT";
  message.BackKey = "BACK";
  message.OnOk = [self] {
    if (auto* c = self.Get()) c->Exit(true);
  };
  if (IChessHud* ui = UI()) ui->ShowMessage(std::move(message));
}

// The common end of the ways out: it stops the match's work, removes the ambient sound, switches
// back and then turns the scene off. The flag is true when the player chose to leave or closed an
// error message, and false when the game stopped or a networking error forced the exit.
void ChessBattleController::Exit(bool showChessPanel) {
  _exitNotice = false;
  PrepareExitChess();
  if (Sounds) Sounds->Notify<model::SoundEvents::RemoveAmbient>(std::string(Ambient));
  if (CommandRunner) {
    auto back = std::make_shared<SwitchFromChessCommand>(showChessPanel);
    CommandRunner->ExecuteCommand(*back);
  }
  ChessSceneController->Toggle(false, false);
  Log(fmt::format("Exit: {}", showChessPanel));
}

// Stops the routines and the connection but does not switch screens, which lets ErrorExit keep its
// notice up until it is closed. Exit then runs this a second time, with the handles already null.
void ChessBattleController::PrepareExitChess() {
  Log("PrepareExitChess");
  _connected = false;
  // Has to be set before Disconnect below, because Reconnect relies on it to ignore the closing of
  // the socket.
  _prepareToExit = true;
  _skipAllowed = false;
  HideWait();
  StopRoutine(_showResultsRoutine);
  StopRoutine(_connectRoutine);
  StopRoutine(_routine);
  StopRoutine(_showRoundRoutine);
  StopRoutine(_reconnectRoutine);
  StopRoutine(_bonusRoutine);
  ChessNetworking->Disconnect(0, "");
  if (IChessHud* ui = UI()) RoutineExecutor->StartRoutine(ui->FadeOverlayIn());
}

// Confirming and closing both run onClose. Without a HUD nothing is shown and onClose is not run,
// so callers must not count on it.
void ChessBattleController::ShowMessage(std::string titleKey, std::string textKey, std::string literal,
                                        std::function<void()> onClose) {
  IChessHud* ui = UI();
  if (!ui) return;
  ChessMessage message;
  message.TitleKey = std::move(titleKey);
  message.TextKey = std::move(textKey);
  message.Literal = std::move(literal);
  // Copied here and moved on the next line. In the reverse order OnOk would receive a function
  // that had already been moved from.
  message.OnOk = onClose;
  message.OnClose = std::move(onClose);
  ui->ShowMessage(std::move(message));
}

// Ends the match at once but leaves the screen only when the notice is closed.
void ChessBattleController::ErrorExit(const std::string& text) {
  Log("[ChessBattleController] ErrorExit: " + (text.empty() ? std::string("null") : text));
  // The first reason wins: an error that arrives while the match is already being left does not
  // open another notice.
  if (_prepareToExit) return;
  PrepareExitChess();
  generic::Ref<ChessBattleController> self(this);
  auto close = [self] {
    if (auto* c = self.Get()) c->Exit(true);
  };
  // Tells ExitView that the back key should close this notice, although leaving has already begun.
  _exitNotice = true;
  // Text from the caller is shown as it stands, while blank text falls back to a general
  // translated message.
  if (Blank(text))
    ShowMessage("", "CHESS_SERVER_STOPPED", "", close);
  else
    ShowMessage("", "", text, close);
}

void ChessBattleController::OnGameStopped(const model::StopArgs&) {
  // Acts only in a connected match. Exit clears _connected, so a repeated event does nothing.
  if (_connected) Exit(false);
}

void ChessBattleController::OnNetworkingError(
    const std::shared_ptr<const model::NetworkingException>& error) {
  Log("[ChessBattleController] OnNetworkingError: " +
      (error ? std::string(error->what()) : std::string("null")));
  // Tests _prepareToExit instead of _connected, because an error while still connecting, such as
  // the time-out, must also lead out of the match.
  if (!_prepareToExit) Exit(false);
}

void ChessBattleController::OnProcessorStopped() {
  Log("[ChessBattleController] OnProcessorStopped");
  // The empty text selects the general server message.
  ErrorExit("");
}

// Error types other than the two below show a message that leaves the match when confirmed or
// closed. Unlike in ErrorExit, the connection and routines stay up until then.
void ChessBattleController::OnChessResponseError(const model::chess::ChessErrorDTO& error) {
  // The server's next messages correct what the client predicted.
  if (error.Type == ChessErrorType::InvalidArguments || error.Type == ChessErrorType::Forbidden) return;
  generic::Ref<ChessBattleController> self(this);
  ShowMessage("", "POPUP_NO_INTERNET", "", [self] {
    if (auto* c = self.Get()) c->Exit(true);
  });
}

void ChessBattleController::OnPingResponse(float seconds) {
  if (IChessHud* ui = UI()) ui->SetPing(seconds);
}

}  // namespace orvik::features::autochess
