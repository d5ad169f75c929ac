/*
 * Runs the clan search screen: it builds a query, sends it in a routine and hands the sorted
 * result to the view. Initialize, the options panel and the name field each start such a routine,
 * and successful replies meet in OnClanListReceved, which stores them and redraws. _queryParams is
 * the query behind a search and _customParams the copy shown in the options panel. The screen can
 * close while a request is out, so the routines look at View again after waiting.
 */
#include "features/clans/search/clans_search_ui_mediator.h"

#include <algorithm>
#include <utility>

#include "config/pvp/pvp_config.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clans {

namespace {

// A null list becomes an empty vector, not an empty optional, so UpdateViewItems clears the old
// rows. The clans are shared with the task's result, not copied.
ClanList ToList(const std::vector<std::shared_ptr<model::Clan>>* list) {
  std::vector<std::shared_ptr<const model::IClan>> clans;
  if (list != nullptr) clans.assign(list->begin(), list->end());
  return clans;
}

}  // namespace

net::ClansSearchQueryParams ClansSearchUIMediator::Default() {
  net::ClansSearchQueryParams params;
  params.Location = "WOR";
  params.MinMembers = 1;
  params.MaxMembers = 100;
  params.AvailableToJoin = true;
  return params;
}

void ClansSearchUIMediator::ResetParams() {
  _customParams = Default().Clone();
  _queryParams = Default().Clone();
}

void ClansSearchUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Needs the view that InitializeView has just set up, since Please uses View without a check.
  Please(true);
  ResetParams();
  const std::set<std::string>& flags = PVPConfig->AllFlags();
  View->Initialize(std::vector<std::string>(flags.begin(), flags.end()));
  UpdateViewItems();
  // Every opening starts from the default search; the list of the last one shows until it arrives.
  RoutineExecutor->StartRoutine(GetDefaultListRoutine());
}

void ClansSearchUIMediator::Remove() {
  if (!View.Get()) return;
  // Unsubscribing and hiding the popups go through View, so they must come before RemoveView.
  Please(false);
  if (ClansSearchUIPopup* options = View->Options()) options->Hide();
  View->HideFlagsPopup();
  ResetParams();
  RemoveView();
}

void ClansSearchUIMediator::Please(bool subscribe) {
  View->OptionsButtonClicked.Please(subscribe, this, &ClansSearchUIMediator::OnOptionsButtonClick);
  if (ClansSearchUIPopup* options = View->Options()) {
    options->ApplyOptions.Please(subscribe, this, &ClansSearchUIMediator::OnApplyOptionsButtonClick);
  }
  View->FindButtonClicked.Please(subscribe, this, &ClansSearchUIMediator::OnFindButtonClick);
  View->ItemClicked.Please(subscribe, this, &ClansSearchUIMediator::OnItemClick);
}

void ClansSearchUIMediator::UpdateViewItems() {
  if (!View.Get() || !Data()) return;
  // A copy is sorted, so the stored data keeps the server's order. Before the first reply Data()
  // is empty and the method has already returned.
  std::vector<std::shared_ptr<const model::IClan>> rows = *Data();
  // More influence comes first, and equal influence falls back to the ID: b with 900, a with 900
  // and c with 1200 come out as c, a, b. The tie rule keeps rows from changing places between
  // replies.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    if (a->InfluencePoints() != b->InfluencePoints()) return a->InfluencePoints() > b->InfluencePoints();
    return a->ID() < b->ID();
  });
  View->ClearItems();
  for (auto& clan : rows) View->AddItem(std::move(clan));
  View->UpdateItems();
}

void ClansSearchUIMediator::OnOptionsButtonClick() {
  // Opens the panel on the last query, dropping anything left over from an earlier opening.
  _customParams = _queryParams.Clone();
  View->ShowOptions(_customParams);
}

void ClansSearchUIMediator::OnApplyOptionsButtonClick(net::ClansSearchQueryParams searchParams) {
  if (ClansSearchUIPopup* options = View->Options()) options->Hide();
  _customParams = searchParams.Clone();
  _queryParams = searchParams.Clone();
  RoutineExecutor->StartRoutine(GetClanListRoutine());
}

// A search by name starts from the defaults again, so options applied earlier do not narrow it.
void ClansSearchUIMediator::OnFindButtonClick(std::string name) {
  _queryParams = Default().Clone();
  _queryParams.ClanName = std::move(name);
  RoutineExecutor->StartRoutine(GetClanListRoutine());
}

void ClansSearchUIMediator::GoOnWhenRefused(net::RequestTask& task) {
  if (RequestController && NetworkingNotifier)
    net::GoOnWhenRefused(task, *RequestController, *NetworkingNotifier);
}

// The query is read when the routine starts. GoOnWhenRefused has to prepare the task before it is
// sent, and a failed task leaves the present rows in place.
generic::Steps ClansSearchUIMediator::GetClanListRoutine() {
  auto task = NetworkingClanRequests::GetClanList(_queryParams);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (View.Get() && task->Success()) OnClanListReceved(task->Result ? &*task->Result : nullptr);
}

void ClansSearchUIMediator::OnClanListReceved(const std::vector<std::shared_ptr<model::Clan>>* list) {
  if (!View.Get()) return;
  SetData(ToList(list));
  UpdateViewItems();
}

void ClansSearchUIMediator::OnItemClick(std::string clanID) {
  ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, std::move(clanID), true, true);
}

// Sends Default() itself rather than _queryParams, so it does not depend on what the player has
// set meanwhile.
generic::Steps ClansSearchUIMediator::GetDefaultListRoutine() {
  auto task = NetworkingClanRequests::GetClanList(Default());
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (View.Get() && task->Success()) OnClanListReceved(task->Result ? &*task->Result : nullptr);
}

}  // namespace orvik::features::clans
