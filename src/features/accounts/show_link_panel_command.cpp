/*
 * Refreshes the main account behind a spinner and opens the account linking popup if the refresh
 * succeeds.
 */
#include "features/accounts/show_link_panel_command.h"

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::accounts {

void ShowLinkPanelCommand::Execute() { RoutineExecutor->StartRoutine(Retained(Show())); }

generic::Steps ShowLinkPanelCommand::Show() {
  Spinner->Toggle(true, this);
  std::shared_ptr<ostrel::ITask> task;
  if (!ostrel::SdkMain::IsNotReady())
    if (auto account = ostrel::SdkMain::Accounts().MainAccount())
      task = ostrel::SdkMain::Accounts().RefreshAccount(account->Id());
  while (task && !task->Finished()) co_yield generic::NextFrame();
  // When the SDK is not ready or there is no main account, task stays null: the wait is skipped
  // and no popup opens. The spinner goes off in every case.
  if (task && task->Success()) ScreenManager->ShowPopup(model::ViewType::LinkAccount);
  Spinner->Toggle(false, this);
}

}  // namespace orvik::features::accounts
