/*
 * Hands the stored realm records to the view as rows with rulers' portraits, and carries a
 * confirmed choice through to a restart on another realm. SetData has to run before Initialize,
 * which reads what it stored. A choice starts SwitchRealm, a routine that saves, announces the
 * stop, switches the profile and then calls the restarter, which is static and so shared by all
 * instances.
 */
#include "features/settings/server_list/server_list_mediator.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "config/realms/realms_config.h"
#include "framework/events/notifier.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/players/profile_helper.h"
#include "model/realm/realms_controller.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::settings {

namespace {

// The function-local static is built on first use, so setting the restarter does not depend on the
// order in which other statics are built. It is empty until set, which SwitchRealm tests before
// calling it.
ServerListMediator::SessionRestarter& Restarter() {
  static ServerListMediator::SessionRestarter restarter;
  return restarter;
}

}  // namespace

void ServerListMediator::SetSessionRestarter(SessionRestarter restarter) {
  Restarter() = std::move(restarter);
}

// Realm 7 with a new game gives "RealmChange:7:True". The words are spelled out because fmt would
// print a bool in lower case.
std::string ServerListMediator::StopReason(std::int32_t realmId, bool createNew) {
  return fmt::format("RealmChange:{0}:{1}", realmId, createNew ? "True" : "False");
}

void ServerListMediator::SetData(std::int32_t curRealmId, std::vector<model::RealmInfo> realmsData) {
  _currentRealmId = curRealmId;
  _realmsData = std::move(realmsData);
}

void ServerListMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  std::map<std::string, std::shared_ptr<const model::IAvatar>> leaders;
  // Realms without a king add no entry, and two realms with the same king id share one.
  for (const model::RealmInfo& realm : _realmsData)
    if (realm.King) leaders[realm.King->ID] = ProfileHelper->AvatarInfo(&*realm.King, false);
  const config::IRealmsConfig* realms = RealmsConfig;
  View->SetData(
      _currentRealmId, _realmsData, [realms](std::int32_t id) { return realms->GetConfig(id); }, leaders);
}

void ServerListMediator::Remove() {
  // The listeners come off first, since Please does nothing once the view is gone.
  if (View.Get()) Please(false);
  RemoveView();
}

void ServerListMediator::Please(bool subscribe) {
  ServerListView* view = View.Get();
  if (!view) return;
  view->MakeAction.Please(subscribe, this, &ServerListMediator::OnMakeAction);
  view->Close.Please(subscribe, this, &ServerListMediator::OnClose);
}

void ServerListMediator::OnClose() { ScreenManager->HideView(model::ViewType::ServerList); }

void ServerListMediator::OnMakeAction(std::int32_t realmId, bool createNew) {
  if (realmId == RealmsController->CurrentRealmId()) return;
  RoutineExecutor->StartRoutine(SwitchRealm(realmId, createNew));
}

generic::Steps ServerListMediator::SwitchRealm(std::int32_t realmId, bool createNew) {
  Spinner->Toggle(true, this);
  GameplayController->ToggleInteraction(false, this);
  // Everything the player did here reaches the server before the game leaves the realm.
  auto sync = ProfileRequests->RequestPlayerProfile();
  sync->Sync = net::RequestSync::All;
  // A refusal is told and the game stays in this realm, the list open to choose again.
  if (NetworkingNotifier) net::GoOnWhenRefused(*sync, *RequestController, *NetworkingNotifier);
  net::Send(sync, *RequestController, net::RequestSpinner::None, net::RequestQueue::Queued);
  while (!sync->IsDone) co_yield generic::NextFrame();
  while (RequestController->Any()) co_yield generic::NextFrame();
  // Frames have passed since the choice, so the view may be closed or the connection lost. In
  // either case, or after a failed save, the switch ends before GameStopped is announced.
  if (!View.Get() || !OnlineController->Connected() || !sync->Success()) {
    StopSwitch();
    co_return;
  }
  GlobalNotifier->Notify<model::GlobalEvents::GameStopped>(
      model::StopArgs{StopReason(realmId, createNew), false});
  auto change = net::profile_requests::SwitchProfile(realmId);
  net::Send(change, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!change->IsDone) co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  // Interaction and the spinner are released before the restarter runs, and also when the change
  // failed.
  StopSwitch();
  if (change->Success() && Restarter()) Restarter()(createNew);
}

// Passes the same owner, `this`, with which SwitchRealm made both toggles.
void ServerListMediator::StopSwitch() {
  GameplayController->ToggleInteraction(true, this);
  Spinner->Toggle(false, this);
}

}  // namespace orvik::features::settings
