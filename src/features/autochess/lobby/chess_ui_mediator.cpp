/*
 * Runs the chess lobby: it asks the server for a place in a match, waits until the match is ready
 * and hands it to the game through a command, and answers the lobby's buttons, pages and back key.
 * Initialize prepares the view, Please wires the events, and Toggle resets the panels and starts
 * the background work. `_currentToken`, the place held, is shared: UpdateRoomRoutine keeps it
 * fresh, WaitPlay obtains and polls it, and CancelWaitPlay drops it. While a wait runs, a cancel
 * is just the flag `_cancelClicked`, which WaitPlay meets at its own checkpoints. The routines
 * suspend often, so what was read before a yield may no longer hold after it.
 */
#include "features/autochess/lobby/chess_ui_mediator.h"

#include <algorithm>

#include "config/battler/battler_bonus_entry.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "features/autochess/commands/chess_mode_commands.h"
#include "features/autochess/controller/chess_battle_controller_interface.h"
#include "features/autochess/hud/chess_catalogue_panels.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/lobby/chess_decks_mediator.h"
#include "features/autochess/lobby/chess_ratings_panel.h"
#include "features/autochess/requests/chess_requests.h"
#include "features/battler/bonuses/battler_utils.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/networking_chess_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_aggregator.h"
#include "model/networking/chess_requests.h"
#include "model/networking/networking_exception.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/battler/bonus_menus.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/back_key.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"
#include "ui/screens/update_client_command.h"

namespace orvik::features::autochess {

using model::ChessQueueToken;
using model::NetworkingException;
using model::ViewType;

namespace {

// The task is held by value, so it outlives the suspension. A null task ends the wait at once, and
// a finished one may have failed, so callers still have to look at the outcome.
generic::Steps WaitFor(std::shared_ptr<net::RequestTask> task) {
  while (task && !task->IsDone) co_yield generic::NextFrame();
}

// Missing data, a missing key and a value that is not a string all come back as an empty string.
std::string TextOf(const generic::Json* data, const char* key) {
  if (data == nullptr || !data->IsObject()) return {};
  const generic::Json* value = data->Find(key);
  return value != nullptr && value->IsString() ? *value->IfString() : std::string();
}

std::optional<ostrel::Guid> GuidOf(const std::string& id) { return ostrel::Guid::TryParse(id); }

// Only A to Z change, whatever the locale: "AB3" becomes "ab3".
std::string LowerInvariant(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

ChessUIMediator::ChessUIMediator() : _decks(std::make_unique<ChessDecksMediator>()) {}
// Defined here, where ChessDecksMediator is a complete type, as destroying `_decks` requires.
ChessUIMediator::~ChessUIMediator() = default;

// The squads' mediator is made by hand in the constructor, so its own dependencies are filled in
// here, before anything calls it.
void ChessUIMediator::OnInjected() { FactoryContainer->BuildUp(*_decks); }

void ChessUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  if (ChessAlliancesPanel* alliances = View->Alliances()) {
    const generic::Ref<ChessUIMediator> self(this);
    // This callback is assigned rather than subscribed, so Please(false) does not take it away;
    // the reference turns a click after the mediator's end into nothing.
    alliances->Clicked = [self](std::int32_t group) {
      if (ChessUIMediator* mediator = self.Get()) mediator->OnAlliancesItemClick(group);
    };
  }
  // Only the id is stored. The rest of the token stays at its defaults until UpdateRoomRoutine's
  // first successful check replaces it whole; a blank id counts as no token.
  const auto& stored = ChessRequests->ChessTokenId();
  _currentToken.reset();
  if (stored && !generic::IsBlank(*stored)) {
    _currentToken.emplace();
    _currentToken->Id = *stored;
  }
  // Please goes first because it hands the view to `_decks`, which Toggle then calls through
  // UpdatePanel.
  Please(true);
  Toggle(true);
  RoutineExecutor->StartRoutine(UpdatePanelRoutine());
  if (BackKeys) {
    const generic::Ref<ChessUIMediator> self(this);
    BackKeys->Add(ViewType::Chess, [self](ui::IScreenManager&) {
      if (auto* mediator = self.Get()) mediator->ExitView();
    });
  }
}

// The view goes last: the two calls before it still need it to detach handlers and close panels.
void ChessUIMediator::Remove() {
  Please(false);
  Toggle(false);
  RemoveView();
}

// One list serves both directions, so a handler added here is also released when Remove passes
// false.
void ChessUIMediator::Please(bool subscribe) {
  if (ChessUIView* view = View.Get()) {
    view->UpdateButtonClicked.Please(subscribe, this, &ChessUIMediator::OnUpdateClick);
    view->BackButtonClicked.Please(subscribe, this, &ChessUIMediator::OnBackButtonClick);
    view->BeginPlayClicked.Please(subscribe, this, &ChessUIMediator::OnBeginPlayClick);
    view->CancelButtonClicked.Please(subscribe, this, &ChessUIMediator::OnCancelButtonClick);
    view->PlayButtonClicked.Please(subscribe, this, &ChessUIMediator::OnPlayButtonClick);
    view->PlayOwnButtonClicked.Please(subscribe, this, &ChessUIMediator::OnPlayOwnButtonClick);
    view->HideOwnButtonClicked.Please(subscribe, this, &ChessUIMediator::OnHideOwnClick);
    view->ContinueButtonClicked.Please(subscribe, this, &ChessUIMediator::OnContinueButtonClick);
    view->OwnJoinButtonClicked.Please(subscribe, this, &ChessUIMediator::OnOwnJoinButtonClick);
    view->OwnStartButtonClicked.Please(subscribe, this, &ChessUIMediator::OnOwnStartButtonClick);
    view->OnButtonAction.Please(subscribe, this, &ChessUIMediator::OnButtonAction);
    if (ui::BattleBonusGroupMenu* popup = view->AlliancesPopupPanel())
      popup->OnBack.Please(subscribe, popup, &ui::BattleBonusGroupMenu::Hide);
    // Trying to close the blocked wait popup counts as pressing cancel.
    if (ui::PopupBlocker* blocker = view->WaitRoot())
      blocker->OnTryCloseBlocked.Please(subscribe, this, &ChessUIMediator::OnCancelButtonClick);
  }
  UINotifier->Please<model::UIEvents::ContinueChessPlay>(subscribe, this,
                                                         &ChessUIMediator::OnContinueChessPlay);
  _decks->Please(View.Get(), subscribe);
  PleaseRatings(subscribe);
}

// Either value first returns the lobby to its bare state and stops the wait and room routines;
// true then fills it and starts afresh. A repeated call with true therefore leaves a single room
// routine running.
void ChessUIMediator::Toggle(bool value) {
  if (ChessUIView* view = View.Get()) {
    if (NeedUpdateTexts()) {
      SetNeedUpdateTexts(false);
      if (ChessItemsPanel* items = view->ItemsPanel()) items->OnLanguageUpdated();
      if (ChessAlliancesPanel* alliances = view->Alliances()) alliances->OnLanguageUpdated();
    }
    if (ChessItemsPanel* items = view->ItemsPanel()) items->Hide();
    if (ChessAlliancesPanel* alliances = view->Alliances()) alliances->Hide();
    if (ui::BattleBonusGroupMenu* popup = view->AlliancesPopupPanel()) popup->Hide();
    view->ToggleRulesPanel(false);
    if (ChessInfoPanel* info = view->Info()) info->Hide();
    view->ToggleWaitPlay(false);
    view->HideOwn();
    view->ToggleUpdatePopup(false, {});
  }
  Spinner->Toggle(false, this);
  // Closing the lobby closes its standings.
  OnRatingsBackClick();
  RoutineExecutor->StopRoutine(_roomRoutine);
  RoutineExecutor->StopRoutine(_routine);
  _roomRoutine.reset();
  _routine.reset();
  if (!value) return;
  UpdatePanel();
  // The buttons stay hidden until UpdateRoomRoutine knows whether a place is still held, so play
  // and continue are not offered on a guess.
  UpdateRoom(true);
  // Recorded now so that the first pass of UpdatePanelRoutine sees no change of period and does
  // not request the same standings again.
  if (auto period = ChessConfig->GetPeriod(DateTimeProvider->OnlineSyncTime()))
    _currentPeriod = period->Period;
  RoutineExecutor->StartRoutine(UpdateRatings(false));
  // A wish to continue left from before this opening must not start a wait when the room routine
  // confirms the token.
  _continuePlay = false;
  _roomRoutine = RoutineExecutor->StartRoutine(UpdateRoomRoutine());
}

void ChessUIMediator::ResetToken() {
  _currentToken.reset();
  UpdateRoom(false);
}

// Stops the routine alone; the token and the wait panel stay as they are, where CancelWaitPlay
// clears those too.
void ChessUIMediator::StopWaitPlay() {
  RoutineExecutor->StopRoutine(_routine);
  _routine.reset();
}

void ChessUIMediator::UpdatePanel() {
  _decks->UpdateCurrentDeck();
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  auto period = ChessConfig->GetPeriod(DateTimeProvider->OnlineSyncTime());
  // With no period running the season is null, and the Info button then does nothing.
  _currentSeason = period ? ChessConfig->GetSeason(period->SeasonId) : nullptr;
  const model::Player& player = UserProfile->CurrentPlayer();
  const std::int32_t score = player.ChessRank.Points;
  // A clan's prefix follows the name in brackets, as in "Ann [FOX]".
  std::string title = ui::UIHelper::FormattedPlayerName(&player, false);
  if (const auto& clan = UserProfile->Clan(); clan && !generic::IsBlank(clan->Prefix))
    title += " [" + ui::UIHelper::Literal(clan->Prefix) + "]";
  auto rank = ChessConfig->GetRank(score);
  view->UpdatePanel(title, _currentSeason.get(), rank.get(), score);
}

// No handle to this routine is kept, so it ends itself once the view is gone or inactive.
generic::Steps ChessUIMediator::UpdatePanelRoutine() {
  while (true) {
    ChessUIView* view = View.Get();
    if (view == nullptr || !view->OwnerNode().ActiveInHierarchy()) co_return;
    auto period = ChessConfig->GetPeriod(DateTimeProvider->OnlineSyncTime());
    // No running period counts as 0, so when period 3 ends with none after it, the step from 3 to
    // 0 is a change as well.
    const std::int32_t current = period ? period->Period : 0;
    // A new period brings its own standings.
    const bool changed = current != _currentPeriod;
    _currentPeriod = current;
    if (changed) RoutineExecutor->StartRoutine(UpdateRatings(false));
    UpdatePanel();
    co_yield generic::NextFrame();
    co_yield generic::Wait::Seconds(1);
  }
}

void ChessUIMediator::UpdateRoom(bool reset) {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  if (reset) {
    view->HideButtons();
  } else {
    view->UpdateButtons(HasToken());
  }
}

// With `filtered` a failure goes to OnError. Without it no handler is attached, and the caller
// judges the task's exception itself, as UpdateRoomRoutine does.
std::shared_ptr<net::RequestTask> ChessUIMediator::CheckToken(const std::string& id, bool filtered) {
  generic::Ref<ChessUIMediator> self(this);
  std::function<void(const NetworkingException&)> error;
  if (filtered) {
    error = [self](const NetworkingException& failure) {
      if (auto* mediator = self.Get()) mediator->OnError(failure);
    };
  }
  // The request service keeps the token the check finds, and forgets one the server no longer has.
  auto task = ChessRequests->CheckChessQueueToken(id, std::move(error));
  net::Send(task, *RequestController);
  return task;
}

// Keeps the buttons in step with the place held for as long as the view is active. A token is
// checked with the server about every ten seconds; with none, only the buttons are refreshed.
generic::Steps ChessUIMediator::UpdateRoomRoutine() {
  while (true) {
    if (!View.Get()) co_return;
    while (!ui::ScreenManager::IsActive()) co_yield generic::NextFrame();
    // Read again, since the view may have gone while the routine waited for the screens to become
    // active.
    ChessUIView* view = View.Get();
    if (view == nullptr || !view->OwnerNode().ActiveInHierarchy()) co_return;
    if (_currentToken) {
      auto task = CheckToken(_currentToken->Id, false);
      co_yield WaitFor(task);
      // CheckToken returns the base task type, so the result is reached by a cast; a null cast is
      // treated like a check without a result.
      auto* checked = dynamic_cast<net::HashTask<ChessQueueToken>*>(task.get());
      if (checked != nullptr && checked->Success() && checked->Result) {
        _currentToken = *checked->Result;
        // Continuing waits for the server to confirm the token. The flag is cleared first, so one
        // request starts one wait.
        if (_continuePlay) {
          _continuePlay = false;
          OnContinueButtonClick();
        }
      } else if (task && task->Exception && task->Exception->StatusCode == 404) {
        // The server no longer knows this place: forget it and stay in the lobby.
        ResetToken();
      } else if (task && task->Exception) {
        // Any other failure with an exception closes the lobby and ends the routine.
        OnBackButtonClick();
        co_return;
      }
      // A check that ended with neither a result nor an exception also comes here: the token is
      // kept and asked about again after the pause.
      UpdateRoom(false);
      co_yield generic::Wait::Seconds(10);
    } else {
      UpdateRoom(false);
      co_yield generic::Wait::Seconds(5);
    }
  }
}

// The earlier wait is stopped first, so there is never more than one behind `_routine`.
void ChessUIMediator::RestartWait(bool own, std::optional<std::string> key) {
  StopWaitPlay();
  _routine = RoutineExecutor->StartRoutine(WaitPlay(own, std::move(key)));
}

// Play and continue start the same routine; WaitPlay tells them apart by whether a token is
// already held.
void ChessUIMediator::OnPlayButtonClick() { RestartWait(false, std::nullopt); }
void ChessUIMediator::OnContinueButtonClick() { RestartWait(false, std::nullopt); }

void ChessUIMediator::OnPlayOwnButtonClick() {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  // The count comes from the default storage, the same one BeginPlayRoutine takes a ticket from.
  const generic::Quad held =
      LootProfile->Count(model::client_consts::loot::ChessPlayTicket.ID, model::LootStorageType::Default);
  view->ShowOwn(static_cast<std::int64_t>(held));
}

void ChessUIMediator::OnOwnStartButtonClick() {
  // Further clicks are ignored until WaitPlay begins and clears the flag, so a double click starts
  // one wait.
  if (_startClicked) return;
  _startClicked = true;
  RestartWait(true, std::nullopt);
}

void ChessUIMediator::OnOwnJoinButtonClick() {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  std::optional<std::string> key = view->Key();
  // A blank key or one shorter than KeySize is ignored without a message; a valid one is sent in
  // lower case.
  if (!key || generic::IsBlank(*key) || key->size() < KeySize) return;
  RestartWait(false, LowerInvariant(*key));
}

void ChessUIMediator::OnHideOwnClick() {
  if (ChessUIView* view = View.Get()) view->HideOwn();
}

// Goes through three stages: the opening animation, a token request if no place is held, and a
// loop that checks the token until it leads to a match. `own` and `key` only shape the request, so
// they have no effect on the place when a token is already held.
generic::Steps ChessUIMediator::WaitPlay(bool own, std::optional<std::string> key) {
  // A cancel left over from an earlier wait would otherwise end this one at its first checkpoint.
  _cancelClicked = false;
  _startClicked = false;
  ChessUIView* view = View.Get();
  if (view == nullptr) co_return;
  view->ToggleWaitPlay(true);
  if (ui::PopupBlocker* blocker = view->WaitRoot()) PopupManager->EnqueueBlocker(*blocker);
  view->UpdateWaitPlay(nullptr, own, std::nullopt);
  const std::string player = UserProfile->Id();
  co_yield view->WaitPlayCurve({}, false);
  // In a new game nothing has been asked of the server yet, so a cancel during the animation needs
  // no request.
  if (_cancelClicked || !View.Get()) {
    CancelWaitPlay();
    co_return;
  }
  if (!_currentToken) {
    auto task = NetworkingChessRequests::RequestChessQueueToken(
        own, key, View.Get() != nullptr && View->StartPrivateRoomAsCommentator());
    generic::Ref<ChessUIMediator> self(this);
    const bool withKey = key.has_value();
    task->AddErrorHandler(
        net::RequestTask::ErrorHandler::Closure([self, withKey](const NetworkingException& failure) {
          if (auto* mediator = self.Get()) mediator->OnRequestTokenError(failure, withKey);
        }));
    net::Send(task, *RequestController);
    co_yield WaitFor(task);
    if (!task->Success() || !task->Result) {
      // The error handler has acted; a token request that succeeds without a token has nothing to wait on.
      if (task->Success()) CancelWaitPlay();
      co_return;
    }
    _currentToken = *task->Result;
    co_yield generic::NextFrame();
  }
  while (true) {
    if (!View.Get()) co_return;
    // A cancel pressed while the token was being requested is met here: the place now exists, so
    // it must be given up on the server.
    if (_cancelClicked) {
      if (!_currentToken) co_return;
      co_yield StopWaitRoutine(_currentToken->Id);
      // StopWaitRoutine clears the flag only when the server answers 403, and the wait then goes
      // on. After its other outcomes the flag still stands and the wait ends.
      if (_cancelClicked || !View.Get()) co_return;
    }
    ShowWaitingPlayers(player);
    // Either a connect id or a room id means the match is ready; a token with neither is still
    // waiting.
    if (_currentToken->ConnectId || !_currentToken->RoomId.empty()) {
      ProceedToGame(*_currentToken, player);
      co_return;
    }
    // Five seconds to the next check, cut short by a cancel.
    co_yield generic::Wait::Timeout(5, [this] { return _cancelClicked; });
    if (_cancelClicked) {
      if (!_currentToken) co_return;
      co_yield StopWaitRoutine(_currentToken->Id);
      if (_cancelClicked || !View.Get()) co_return;
    }
    // UpdateRoomRoutine runs alongside and may have dropped the token on a 404 during the pause.
    if (!_currentToken) {
      CancelWaitPlay();
      co_return;
    }
    auto task = CheckToken(_currentToken->Id, true);
    co_yield WaitFor(task);
    auto* checked = dynamic_cast<net::HashTask<ChessQueueToken>*>(task.get());
    if (View.Get() && checked != nullptr && checked->Success() && checked->Result) {
      // The new token replaces the old one whole, and the next pass redraws the players before
      // testing it for a match.
      _currentToken = *checked->Result;
      continue;
    }
    CancelWaitPlay();
    co_return;
  }
}

// Only a token with a key has an owner, so in an ordinary match this is false for everyone.
bool ChessUIMediator::IsOwner(const ChessQueueToken& token, const std::string& player) const {
  if (!token.Key || generic::IsBlank(*token.Key)) return false;
  auto same = [&](const model::PlayerBattleData& user) {
    auto a = GuidOf(user.ID);
    auto b = GuidOf(player);
    // Ids that both parse are compared as GUIDs, so two spellings of one value match; otherwise
    // the text must be identical.
    return a && b ? *a == *b : user.ID == player;
  };
  // Once a spectator list is present it alone decides: its first entry is the owner, and an empty
  // list means no owner, even if the player is first among the users.
  if (token.Spectators) return !token.Spectators->empty() && same(token.Spectators->front());
  return !token.Users.empty() && same(token.Users.front());
}

void ChessUIMediator::ShowWaitingPlayers(const std::string& player) {
  ChessUIView* view = View.Get();
  if (view == nullptr || !_currentToken) return;
  const bool owner = IsOwner(*_currentToken, player);
  std::vector<std::string> avatarIds;
  for (const model::PlayerBattleData& user : _currentToken->Users)
    if (!generic::IsBlank(user.Avatar)) avatarIds.push_back(user.Avatar);
  const auto avatars = ProfileHelper->AvatarInfos(avatarIds, true, false);
  std::vector<ChessWaitUserData> users;
  for (const model::PlayerBattleData& user : _currentToken->Users) {
    ChessWaitUserData row;
    row.User = user;
    // The list always holds the blank avatar's placeholder, which a player with none shows.
    const std::string key = generic::IsBlank(user.Avatar) ? std::string() : user.Avatar;
    if (auto found = avatars.find(key); found != avatars.end()) row.Avatar = found->second;
    row.Title = ui::UIHelper::ShownPlayerName(user.Name, user.PlayerType);
    // An avatar or rank that is not found leaves its field at the default; the player's row is
    // shown all the same.
    if (auto rank = ChessConfig->GetRank(user.ChessScore.Points)) row.RankIcon = rank->IconID;
    users.push_back(std::move(row));
  }
  view->UpdateWaitPlay(&users, owner, _currentToken->Key);
}

// The id is taken by value because CancelWaitPlay may reset `_currentToken` while this routine is
// suspended.
generic::Steps ChessUIMediator::StopWaitRoutine(std::string token) {
  auto task = NetworkingChessRequests::CancelChessQueueToken(token);
  // The failure is judged below from the task itself, so this handler has nothing to do.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  net::Send(task, *RequestController);
  co_yield WaitFor(task);
  if (task->Success()) {
    // The request service has to drop its token as well, since Initialize reads the id back from
    // there.
    ChessRequests->ClearToken(true);
    CancelWaitPlay();
    co_return;
  }
  if (task->Exception && task->Exception->StatusCode == 403) {
    // The server keeps the place; the wait goes on.
    _cancelClicked = false;
    co_return;
  }
  // A failure that carries no exception is reported under a general text. The place is then
  // dropped locally, whatever the error was.
  OnError(task->Exception ? *task->Exception : NetworkingException("Unknown error"));
  CancelWaitPlay();
}

void ChessUIMediator::OnCancelButtonClick() {
  _cancelClicked = true;
  // The wait routine acts on the flag. A wait panel that outlived its routine (the match it found was
  // handed over, or could not be) has nothing left to stop: it goes at once, and the seat the server
  // may keep stays to be continued.
  if (generic::RoutineExtensions::IsWorking(_routine.get())) return;
  Spinner->Toggle(false, this);
  if (ChessUIView* view = View.Get()) {
    view->ToggleWaitPlay(false);
    view->UpdateButtons(HasToken());
  }
}

// Ends the wait on this side only: token, spinner, routine and panel go, but nothing is sent to
// the server. Giving up a place there is the work of StopWaitRoutine, which calls this afterwards.
void ChessUIMediator::CancelWaitPlay() {
  _currentToken.reset();
  Spinner->Toggle(false, this);
  StopWaitPlay();
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  view->ToggleWaitPlay(false);
  view->UpdateButtons(false);
}

void ChessUIMediator::OnBeginPlayClick() {
  if (!_currentToken) return;
  RoutineExecutor->StartRoutine(BeginPlayRoutine(_currentToken->Id));
}

generic::Steps ChessUIMediator::BeginPlayRoutine(std::string token) {
  auto task = NetworkingChessRequests::BeginChessQueuePlay(token);
  generic::Ref<ChessUIMediator> self(this);
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([self](const NetworkingException& failure) {
    if (auto* mediator = self.Get()) mediator->OnError(failure);
  }));
  net::Send(task, *RequestController);
  co_yield WaitFor(task);
  if (!task->Success() || !task->Result) co_return;
  // The local count is lowered only after the server has accepted the start: 3 tickets become 2,
  // and a refused start leaves 3.
  const std::int32_t ticket = model::client_consts::loot::ChessPlayTicket.ID;
  const generic::Quad held = LootProfile->Count(ticket, model::LootStorageType::Default);
  LootProfile->Set(ticket, held - generic::Quad(1), model::LootStorageType::Default);
  ProceedToGame(*task->Result, UserProfile->Id());
  // A wait routine left running would go on checking its token and could hand over the same match
  // a second time.
  StopWaitPlay();
}

void ChessUIMediator::ProceedToGame(const ChessQueueToken& token, const std::string& user) {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  Spinner->Toggle(false, this);
  // The wait is over once its match is handed on: its panel goes, and with it its blocker at the front
  // of the popups, which stood unseen under the whole match and kept back whatever was queued, the
  // switch's own failure among them. The lobby under it shows the seat held, to be continued.
  view->ToggleWaitPlay(false);
  view->UpdateButtons(HasToken());
  model::ChessConnectData data;
  // A commentator whose token names a room goes in as a watcher, following the first user. A
  // player, or a commentator without a room yet, goes in with the token itself.
  if (token.RoomId.empty() || !token.Commentator) {
    NetworkingNotifier->Notify<model::NetworkingChessEvents::RestoreChessToken>(token.Id);
    data.PlayToken = token;
  } else {
    model::ChessWatchData watch;
    watch.ConnectId = token.RoomId;
    watch.Participants = token.Users;
    if (!token.Users.empty()) watch.Client = token.Users.front().ID;
    data.WatchData = std::move(watch);
  }
  // An id that is not a GUID ends the handover here, with the wait panel already closed and no
  // switch made.
  auto id = GuidOf(user);
  if (!id) return;
  auto command = std::make_shared<SwitchToChessCommand>();
  CommandRunner->ExecuteCommand(*command, std::move(data), *id, std::nullopt);
}

void ChessUIMediator::OnWatchUserClick(std::string room, std::string user) {
  RoutineExecutor->StartRoutine(WatchUserRoutine(std::move(room), std::move(user)));
}

generic::Steps ChessUIMediator::WatchUserRoutine(std::string room, std::string user) {
  auto task = NetworkingChessRequests::RequestChessRoom(room);
  generic::Ref<ChessUIMediator> self(this);
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([self](const NetworkingException& failure) {
    if (auto* mediator = self.Get()) mediator->OnError(failure);
  }));
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  co_yield WaitFor(task);
  // The wait ends once the room's request is done, whether it succeeded or not: after a 410 on the
  // token request, the wait panel is still up at this point.
  CancelWaitPlay();
  if (!task->Success() || !task->Result) co_return;
  const auto& users = task->Result->Users;
  // With no player named, the first user of the room is followed; in a room without users the
  // choice stays empty.
  if (user.empty() && users && !users->empty()) user = users->front().ID;
  model::ChessWatchData watch;
  watch.ConnectId = room;
  if (users) watch.Participants = *users;
  watch.Client = user;
  auto id = GuidOf(UserProfile->Id());
  if (!id) co_return;
  auto command = std::make_shared<SwitchToChessCommand>();
  CommandRunner->ExecuteCommand(*command, model::ChessConnectData{std::nullopt, std::move(watch)}, *id,
                                std::nullopt);
}

void ChessUIMediator::ShowInfo(const std::string& key) {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Info = Localization->Get(key);
  PopupManager->ShowPopup<ui::InfoPopup>(args);
}

void ChessUIMediator::OnRequestTokenError(const NetworkingException& failure, bool withKey) {
  switch (failure.StatusCode) {
    case 403:
      ShowInfo("CHESS_NEW_GAME_FORBIDDEN");
      break;
    case 404:
    case 409:
      // The same codes mean different things: with a key the private room could not be joined,
      // without one the game could not be continued.
      ShowInfo(withKey ? "CHESS_PRIVATE_JOIN_ERROR" : "CHESS_CONTINUE_ERROR");
      break;
    case 410: {
      // The room has begun: watch it instead; the wait ends when the room's request does.
      const generic::Json* data = failure.ServerErrorData ? &*failure.ServerErrorData : nullptr;
      // A missing user_id arrives as an empty string, for which WatchUserRoutine picks the room's
      // first user.
      OnWatchUserClick(TextOf(data, "room_id"), TextOf(data, "user_id"));
      return;
    }
    case 490: {
      const generic::Json* data = failure.ServerErrorData ? &*failure.ServerErrorData : nullptr;
      // Kept because OnUpdateClick passes this label on to the update command later.
      _newGameVersionLabel = TextOf(data, "latest_version_label");
      if (ChessUIView* view = View.Get()) view->ToggleUpdatePopup(true, _newGameVersionLabel);
      break;
    }
    default:
      StopOrTell(failure);
      break;
  }
  CancelWaitPlay();
}

// A refusal the lobby gives no meaning of its own is told, and the lobby goes on: the server kept no
// seat and took no ticket. A lost connection stops the game.
void ChessUIMediator::StopOrTell(const NetworkingException& failure) {
  // Without a notifier there is no one to tell, so the failure goes on to the check below.
  if (NetworkingNotifier && net::GoesOnFrom(failure)) {
    net::TellRefusal(*NetworkingNotifier, failure);
    return;
  }
  if (!net::StoppedWithTheOthers(failure)) RequestController->Abort(failure, true);
}

void ChessUIMediator::OnError(const NetworkingException& failure) {
  switch (failure.StatusCode) {
    case 403:
    case 404:
    case 410:
    case 422:
      // These codes pass in silence here; the routines act on the task's outcome themselves, as
      // WaitPlay does by closing the wait after a failed check.
      return;
    default:
      StopOrTell(failure);
  }
}

void ChessUIMediator::OnUpdateClick() {
  auto command = std::make_shared<ui::UpdateClientCommand>();
  CommandRunner->ExecuteCommand(*command, _newGameVersionLabel);
}

void ChessUIMediator::OnButtonAction(ChessUIButton button) {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  switch (button) {
    case ChessUIButton::Rules:
      view->ToggleRulesPanel(true);
      break;
    case ChessUIButton::Info:
      if (_currentSeason)
        if (ChessInfoPanel* info = view->Info())
          info->Show(Localization->Get(_currentSeason->NameID),
                     Localization->Get(_currentSeason->DescriptionID));
      break;
    case ChessUIButton::Alliances:
      if (ChessAlliancesPanel* alliances = view->Alliances(); alliances && BattlerBonusesConfig)
        alliances->Show(*BattlerBonusesConfig, *Localization);
      break;
    case ChessUIButton::Items:
      ShowItems();
      break;
    case ChessUIButton::Bonuses:
      ShowBonuses();
      break;
    case ChessUIButton::Switch:
      // The choice is remembered: after one switch from items to alliances, the Bonuses button
      // opens alliances until the next switch.
      _bonusesSwitch = !_bonusesSwitch;
      ShowBonuses();
      break;
    case ChessUIButton::History:
      UINotifier->Notify<model::UIEvents::ShowChessHistory>(UserProfile->Id());
      break;
    case ChessUIButton::Ratings:
      OnRatingsClick();
      break;
    case ChessUIButton::Editor:
      _decks->ShowEditDeck();
      break;
    default:
      break;
  }
}

// Items and alliances take turns, so the other page is hidden before the chosen one opens.
void ChessUIMediator::ShowBonuses() {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  if (_bonusesSwitch) {
    if (ChessItemsPanel* items = view->ItemsPanel()) items->Hide();
    if (ChessAlliancesPanel* alliances = view->Alliances(); alliances && BattlerBonusesConfig)
      alliances->Show(*BattlerBonusesConfig, *Localization);
  } else {
    if (ChessAlliancesPanel* alliances = view->Alliances()) alliances->Hide();
    ShowItems();
  }
}

void ChessUIMediator::ShowItems() {
  ChessUIView* view = View.Get();
  ChessItemsPanel* items = view ? view->ItemsPanel() : nullptr;
  if (items == nullptr) return;
  items->Show();
  // The items are set again only when the panel does not report itself as updated; otherwise
  // showing it is enough.
  if (items->Updated()) return;
  const auto colors = view->CardsTierColors();
  // The colours are captured by value because the click callback uses them after this method has
  // returned. Tier 3 is looked up as "3", and without a palette every tier is white.
  const TierColor color = [colors](std::int32_t tier) {
    if (!colors || colors->second == nullptr) return platform::colors::White;
    return colors->second->GetColor(std::to_string(tier));
  };
  const generic::Ref<ChessUIMediator> self(this);
  items->SetData(ChessConfig->GetItems(), color, [self, color](std::int32_t id) {
    // The click comes later, when the mediator, its view or the panel may be gone; each link is
    // checked, and an unknown item opens nothing.
    ChessUIMediator* mediator = self.Get();
    ChessUIView* v = mediator ? mediator->View.Get() : nullptr;
    ChessItemsPanel* panel = v ? v->ItemsPanel() : nullptr;
    auto entry = panel ? mediator->ChessConfig->GetItemEntry(id) : nullptr;
    if (!entry) return;
    panel->ShowPopup(mediator->Localization->Get(entry->NameID), entry->IconID, color(entry->Tier),
                     mediator->Localization->Get(entry->DescriptionID));
  });
}

void ChessUIMediator::OnAlliancesItemClick(std::int32_t groupId) {
  ChessUIView* view = View.Get();
  ui::BattleBonusGroupMenu* popup = view ? view->AlliancesPopupPanel() : nullptr;
  if (popup == nullptr || !BattlerBonusesConfig) return;
  std::vector<std::shared_ptr<const config::BattlerBonusEntry>> entries;
  // An unknown group still opens the popup, with no entries, and ids without a bonus are left out.
  if (const std::vector<std::int32_t>* ids = BattlerBonusesConfig->GetBonusGroup(groupId))
    for (std::int32_t id : *ids)
      if (auto entry = BattlerBonusesConfig->GetBonus(id)) entries.push_back(std::move(entry));
  popup->Show();
  popup->Setup(groupId, entries, battler::battler_utils::GetAllianceGroupTitle(groupId, *Localization));
}

// Closes at most one page a call, the first one found open in this order, and returns true so that
// the back key stops there.
bool ChessUIMediator::HidePages() {
  ChessUIView* view = View.Get();
  if (view == nullptr) return false;
  if (ui::BattleBonusGroupMenu* popup = view->AlliancesPopupPanel(); popup && popup->IsShown()) {
    popup->Hide();
    return true;
  }
  if (ChessItemsPanel* items = view->ItemsPanel(); items && items->Shown()) {
    items->Hide();
    return true;
  }
  if (ChessRulesPanel* rules = view->Rules(); rules && rules->Shown()) {
    view->ToggleRulesPanel(false);
    return true;
  }
  if (ChessInfoPanel* info = view->Info(); info && info->Shown()) {
    info->Hide();
    return true;
  }
  if (ChessAlliancesPanel* alliances = view->Alliances(); alliances && alliances->Shown()) {
    alliances->Hide();
    return true;
  }
  return false;
}

void ChessUIMediator::OnBackButtonClick() {
  ScreenManager->HideView(ViewType::Chess);
  ScreenManager->OpenPanelByView(ViewType::GameHUDView);
}

// The back key undoes one layer a press, and the order here is the order of precedence. The lobby
// itself closes only when no layer is left.
void ChessUIMediator::ExitView() {
  ChessUIView* view = View.Get();
  if (view == nullptr) return;
  // The wait comes before everything else, and back only asks for a cancel: while the routine
  // runs, the panel stays until the server's answer is in.
  if (view->WaitPanelVisible()) {
    OnCancelButtonClick();
    return;
  }
  if (_decks->EscapeKeyPressed()) return;
  if (HidePages()) return;
  if (ChessRatingsPanel* ratings = Ratings(); ratings != nullptr && ratings->IsShown()) {
    // An open rewards page takes the press before the standings do, so leaving both needs two
    // presses.
    if (ratings->RewardsVisible()) {
      OnRewardsBackClick();
    } else {
      OnRatingsBackClick();
    }
    return;
  }
  if (view->OwnPanelVisible()) {
    view->HideOwn();
    return;
  }
  OnBackButtonClick();
}

}  // namespace orvik::features::autochess
