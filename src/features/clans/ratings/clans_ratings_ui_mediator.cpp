/*
 * Turns the chosen ranking and scope into a clan request, and its answer into rows of the view. A
 * toggle first stores the choice in the static flags, then starts GetClanListRoutine, which builds
 * the query from them, waits for the task frame by frame and hands a good answer to
 * OnClanListReceved. That stores the list and redraws through UpdateViewItems, so a failed request
 * leaves the former rows in place.
 */
#include "features/clans/ratings/clans_ratings_ui_mediator.h"

#include <utility>

#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan.h"
#include "model/players/user_profile.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clans {

std::string ClansRatingsUIMediator::Country() const {
  const std::string& location = UserProfile->PlayerLocation();
  return location.empty() ? std::string("WOR") : location;
}

net::ClansSearchQueryParams ClansRatingsUIMediator::QueryParams() const {
  net::ClansSearchQueryParams params;
  params.AvailableToJoin = false;
  // The world ranking leaves Location at its default. Only the local one names a country, and a
  // player without a location then asks for WOR.
  if (IsLocal) params.Location = Country();
  params.SortColumn =
      IsSortedByScience ? net::ClanSortColumn::SciencePoints : net::ClanSortColumn::InfluencePoints;
  params.SortDirection = net::ClanSortDirection::Descending;
  return params;
}

void ClansRatingsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  View->SetToggles(IsSortedByScience, IsLocal, Country());
  UpdateViewItems();
  // Every opening fetches the list of the current choice; the last list shows until it arrives.
  RoutineExecutor->StartRoutine(GetClanListRoutine(false));
}

void ClansRatingsUIMediator::Remove() {
  if (!View.Get()) return;
  // Unsubscribing goes through View, so it must come before RemoveView.
  Please(false);
  RemoveView();
}

void ClansRatingsUIMediator::Please(bool subscribe) {
  View->ItemClicked.Please(subscribe, this, &ClansRatingsUIMediator::OnItemClicked);
  View->ScienceToggleChanged.Please(subscribe, this, &ClansRatingsUIMediator::OnScienceToggleChanged);
  View->LocalToggleChanged.Please(subscribe, this, &ClansRatingsUIMediator::OnLocalToggleChanged);
}

void ClansRatingsUIMediator::UpdateViewItems() {
  // Having no list yet differs from having an empty one: without data the view is left alone,
  // while an empty list clears it and brings up its empty line.
  if (!View.Get() || !Data()) return;
  View->ClearItems();
  for (const auto& clan : *Data()) View->AddItem(clan);
  View->UpdateItems();
}

void ClansRatingsUIMediator::OnScienceToggleChanged(bool value) {
  // The view's rows choose their points and icon by this flag, so it must change before the new
  // list is drawn.
  View->SetSortedByScience(value);
  IsSortedByScience = value;
  RoutineExecutor->StartRoutine(GetClanListRoutine(true));
}

void ClansRatingsUIMediator::OnLocalToggleChanged(bool value) {
  IsLocal = value;
  RoutineExecutor->StartRoutine(GetClanListRoutine(true));
}

void ClansRatingsUIMediator::GoOnWhenRefused(net::RequestTask& task) {
  if (RequestController && NetworkingNotifier)
    net::GoOnWhenRefused(task, *RequestController, *NetworkingNotifier);
}

generic::Steps ClansRatingsUIMediator::GetClanListRoutine(bool spinner) {
  auto task = NetworkingClanRequests::GetClanList(QueryParams());
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, spinner ? net::RequestSpinner::Show : net::RequestSpinner::None,
            net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The screen may have closed during the wait, so the view is tested again. The pointer stays
  // valid through the call because the task is still held here.
  if (View.Get() && task->Success()) OnClanListReceved(task->Result ? &*task->Result : nullptr);
}

void ClansRatingsUIMediator::OnClanListReceved(const std::vector<std::shared_ptr<model::Clan>>* list) {
  std::vector<std::shared_ptr<const model::IClan>> clans;
  // A successful answer without a list counts as an empty one.
  if (list != nullptr) clans.assign(list->begin(), list->end());
  SetData(std::move(clans));
  UpdateViewItems();
}

void ClansRatingsUIMediator::OnItemClicked(std::string clanID) {
  ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, std::move(clanID), true, true);
}

}  // namespace orvik::features::clans
