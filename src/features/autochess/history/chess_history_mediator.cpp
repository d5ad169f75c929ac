/*
 * Connects the history screen to the cached records and the match requests.
 * ShowChessHistoryCommand sets UserId and opens the screen, Initialize subscribes and starts
 * RequestRoutine, and UpdateData builds the rows from the cache when the request ends. A tapped
 * row leads through OnShowInfo to ShowMatchRoutine, which turns the participants into plates for
 * the view. The routines outlive single calls, so after each wait they check that the mediator and
 * its view are still there.
 */
#include "features/autochess/history/chess_history_mediator.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/autochess/history/chess_history_controller.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/requests/chess_requests.h"
#include "generic/debug/debug.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization.h"
#include "model/battler/battler_ui_former.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::autochess {

using model::ViewType;

// The view stays hidden until RequestRoutine has its first answer and shows it. A blank UserId
// closes the screen before anything is subscribed or requested.
void ChessHistoryMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->Hide();
  if (generic::IsBlank(UserId)) {
    generic::debug::Log("UserId is blank");
    ScreenManager->HideView(ViewType::ChessHistory);
    return;
  }
  Please(true);
  RoutineExecutor->StartRoutine(RequestRoutine(true));
}

// Clearing UserId makes a RequestRoutine still waiting see another user and stop. Unsubscribing
// has to come before RemoveView, as Please does nothing without a view.
void ChessHistoryMediator::Remove() {
  UserId.clear();
  if (View.Get() != nullptr) {
    Please(false);
    View->Hide();
  }
  RemoveView();
}

void ChessHistoryMediator::Please(bool subscribe) {
  ChessHistoryUIView* view = View.Get();
  if (view == nullptr) return;
  view->CloseClicked.Please(subscribe, this, &ChessHistoryMediator::OnCancel);
  if (ui::LoadedUIList* list = view->List()) {
    list->LogsRequested.Please(subscribe, this, &ChessHistoryMediator::OnLogsRequested);
    // The time function captures the clock and not the mediator, and falls back to MinValue when
    // there is no clock.
    model::IDateTimeProvider* clock = DateTimeProvider;
    if (subscribe)
      list->TimeFunction = [clock] {
        return clock ? clock->GetOnlineSyncTime() : generic::DateTime::MinValue();
      };
    else
      list->TimeFunction = nullptr;
  }
}

void ChessHistoryMediator::OnCancel() {
  // Compared before HideView, because Remove clears UserId. Closing one's own history brings back
  // the Chess popup; closing another player's does not.
  const bool own = UserProfile != nullptr && UserId == UserProfile->Id();
  ScreenManager->HideView(ViewType::ChessHistory);
  if (own) ScreenManager->ShowPopup(ViewType::Chess);
}

// The time passed by the list is not used; RequestRoutine takes its reference from the cached
// records.
void ChessHistoryMediator::OnLogsRequested(generic::DateTime) {
  RoutineExecutor->StartRoutine(RequestRoutine(false));
}

generic::Steps ChessHistoryMediator::RequestRoutine(bool onOpen) {
  generic::Ref<ChessHistoryMediator> self(this);
  if (Spinner) Spinner->Toggle(true, this);
  // A copy, because UserId can be cleared or set to another player during the request; the
  // comparison after the wait relies on it.
  std::string user = UserId;
  std::optional<std::string> reference;
  if (!onOpen) {
    if (const model::ChessHistoryData* first = ChessHistoryController->GetHistory(user).First())
      reference = first->Id;
  }
  // No callback is needed, since UpdateData reads the same cache. After a failure it therefore
  // draws whatever was held before.
  co_yield ChessHistoryController->RequestHistory(user, !onOpen, reference, nullptr);
  if (!self) co_return;
  // Switched off before the view is checked, so that closing the screen during a request does not
  // leave the spinner on.
  if (Spinner) Spinner->Toggle(false, this);
  if (View.Get() == nullptr || user != UserId) co_return;
  if (onOpen) View->Show();
  UpdateData();
}

// Builds the rows from the whole cache, not just from the page that came last.
void ChessHistoryMediator::UpdateData() {
  ui::LoadedUIList* list = View.Get() ? View->List() : nullptr;
  if (list == nullptr) return;
  const model::ChessHistoryDataList& history = ChessHistoryController->GetHistory(UserId);
  generic::Ref<ChessHistoryMediator> self(this);
  // Each row carries this callback, and the Ref makes a tap harmless once the mediator is gone.
  auto show = [self](const std::string& id) {
    if (auto* mediator = self.Get()) mediator->OnShowInfo(id);
  };
  std::vector<ui::LoadedUIList::Row> rows;
  for (const auto& [start, record] : history) {
    auto row = std::make_shared<ChessHistoryUIData>();
    row->Data = record;
    row->ShowInfo = show;
    rows.push_back(std::move(row));
  }
  // A row without Data reports the empty prefab type, so a player with no matches gets the empty
  // row. The spinner row follows in both cases.
  if (rows.empty()) rows.push_back(std::make_shared<ChessHistoryUIData>());
  rows.push_back(list->CreateSpinnerData());
  list->Add(rows);
}

void ChessHistoryMediator::OnShowInfo(const std::string& id) {
  RoutineExecutor->StartRoutine(ShowMatchRoutine(id));
}

// The id is taken by value because the caller's string need not last until the request is done.
generic::Steps ChessHistoryMediator::ShowMatchRoutine(std::string id) {
  generic::Ref<ChessHistoryMediator> self(this);
  auto task = NetworkingChessRequests::RequestUsers(UserId, id);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self || View.Get() == nullptr) co_return;
  // An answer without participants is treated like a failed request: the popup appears and the
  // list page stays.
  if (task->Success() && task->Result && !task->Result->Users.empty()) {
    std::vector<ChessUserData> plates;
    for (const model::ChessHistoryUserData& user : task->Result->Users) plates.push_back(ToPlate(user));
    View->ShowRoom(plates);
    co_return;
  }
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Info = localization::Localization::Shared().GetOrKey("CHESS_HISTORY_BATTLE_UNAVAILABLE");
  PopupManager->ShowPopup<ui::InfoPopup>(args);
}

ChessUserData ChessHistoryMediator::ToPlate(const model::ChessHistoryUserData& user) const {
  ChessUserData plate;
  // The cast assigns only the PlayerBaseData part of the plate's user; the clan and the location
  // lie outside it and are copied separately.
  static_cast<model::PlayerBaseData&>(plate.User) = user.User;
  plate.User.Clan = user.User.ClanPrefixData;
  plate.User.Location = user.User.Location;
  // A player with no avatar gets the placeholder's, so that his frame is never left empty.
  if (ProfileHelper != nullptr) plate.Avatar = ProfileHelper->AvatarInfo(plate.User.Avatar, false);
  plate.Title = ui::UIHelper::ShownPlayerName(user.User.Name, user.User.PlayerType);
  if (!generic::IsBlank(user.User.ClanPrefixData.Prefix))
    plate.Title = ui::UIHelper::AppendFormattedClanPrefix(plate.Title, user.User.ClanPrefixData.Prefix);
  plate.Coins = user.Coins;
  plate.Worth = user.Cost;
  plate.Value = user.Health;
  plate.Level = user.Level;
  plate.Place = user.Place;
  plate.IsPlaying = true;
  // Cards are ordered by power, with the gild a participant of this level could have.
  std::vector<std::pair<std::int32_t, ChessUserCard>> cards;
  for (const model::ChessHistoryCardData& card : user.Cards) {
    // The gild is the level times 100, capped by the rarity's maximum: level 7 gives 700, or 500
    // if the rarity allows no more. Without a config or a rarity entry it stays uncapped.
    std::int32_t gild = user.Level * 100;
    if (HeroesConfig != nullptr)
      if (auto rarity = HeroesConfig->GetRarityEntry(card.Rarity))
        gild = std::min(gild, rarity->MaxGildLevel);
    // Without the former every power is 0, and the stable sort below then leaves the cards in the
    // order received.
    std::int64_t power =
        BattlerClickerUIFormer != nullptr
            ? BattlerClickerUIFormer->GetPower(card.HeroId, card.Rarity, gild, card.Stars, 0, 1)
            : 0;
    ChessUserCard row{card.HeroId, card.Stars, card.Rarity, {}};
    if (BattlerConfig != nullptr)
      if (auto hero = BattlerConfig->TryHeroEntry(card.HeroId)) row.Icon = hero->Icon;
    cards.emplace_back(static_cast<std::int32_t>(power), std::move(row));
  }
  // Stable, so that cards of equal power keep their received order.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  for (auto& [power, card] : cards) plate.Cards.push_back(card);
  return plate;
}

// The id has to be in place before ShowPopup, since Initialize closes the screen when it is blank.
void ShowChessHistoryCommand::Execute(std::string userId) {
  Mediator->UserId = std::move(userId);
  ScreenManager->ShowPopup(ViewType::ChessHistory);
}

}  // namespace orvik::features::autochess
