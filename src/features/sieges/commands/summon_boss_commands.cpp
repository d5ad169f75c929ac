/*
 * Runs both summon commands as routines that wait frame by frame for the server. Each Execute
 * checks that the feature is enabled in the player's realm and starts its Routine, which builds
 * the task, sends it and looks at the outcome. The local stock goes down only after a successful
 * summon and the screen changes last, so an early exit leaves both as they were.
 */
#include "features/sieges/commands/summon_boss_commands.h"

#include <memory>

#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/ui/view_type.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "ui/popups/message_popup.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

namespace {

constexpr const char* OverflowKey = "BOSS_SIEGE_USER_OVERFLOW";

}  // namespace

void BossSiegeSummonCommand::Execute(int lootId, std::int64_t count) {
  if (!RealmsController->SiegesEnabled(UserProfile->RealmId())) return;
  // Routine reads this command's members again on later frames, after Execute has returned, so the
  // command has to outlive the routine.
  RoutineExecutor->StartRoutine(Retained(Routine(lootId, count)));
}

generic::Steps BossSiegeSummonCommand::Routine(int lootId, std::int64_t count) {
  // A reply without a status counts as a refusal.
  auto status = std::make_shared<std::int32_t>(0);
  // The status is shared by pointer because the callback stays with the task and writes it when
  // the reply is parsed, while this routine reads it after the wait.
  auto task = Requests->SummonBoss(lootId, count, [status](std::int32_t value) { *status = value; });
  if (!task) co_return;
  // A summon the server turns down is told, and nothing is spent.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) co_return;
  // The task can succeed while the reply's own status says otherwise. A status still at 0 ends
  // here too, before any item is spent.
  if (*status != Summoned) {
    ShowErrorPopup();
    co_return;
  }
  model::loot_helper::Spend(*LootHelper, lootId, generic::Quad(count));
  if (ScreenManager->CurrentView() == model::ViewType::BossSiege) {
    BossSiegeUIMediator->ShowSiegeList();
    co_return;
  }
  // List mode is set before the panel opens, so the view finds it in place. A view that is already
  // open is switched directly above.
  BossSiegeUIMediator->SetShowListMode(true);
  ScreenManager->OpenPanelByView(model::ViewType::BossSiege, {}, true, true);
}

void BossSiegeSummonCommand::ShowErrorPopup() {
  ui::ShowMessagePopup(*PopupManager,
                       Localization ? Localization->Get(OverflowKey) : std::string(OverflowKey));
}

void LabyrinthSiegeSummonCommand::Execute(int lootId) {
  if (!RealmsController->LabyrinthEnabled(UserProfile->RealmId())) return;
  RoutineExecutor->StartRoutine(Retained(Routine(lootId)));
}

generic::Steps LabyrinthSiegeSummonCommand::Routine(int lootId) {
  auto task = Requests->Summon(lootId);
  if (!task) co_return;
  // A summon the server turns down is told, and nothing is spent.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The connection may have gone during the wait, so it is checked again before the stock and the
  // screen are touched.
  if (!task->Success() || !OnlineController->Connected()) co_return;
  model::loot_helper::Spend(*LootHelper, lootId, generic::Quad(1));
  ScreenManager->OpenPanelByView(model::ViewType::Labyrinth, {}, true, true);
  LabyrinthUIMediator->ShowMain();
}

}  // namespace orvik::features::sieges
