/*
 * Refreshes the main account behind a spinner, waiting frame by frame, and opens the link panel
 * only if that succeeds.
 */
#include "features/accounts/link_panel/show_link_panel_command.h"

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "generic/routines/routine_executor.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::accounts {

void ShowLinkPanelCommand::Execute() { RoutineExecutor->StartRoutine(Retained(ExecuteImpl())); }

generic::Steps ShowLinkPanelCommand::ExecuteImpl() {
  Spinner->Toggle(true, this);
  ostrel::IAccountManager& accounts = ostrel::SdkMain::Accounts();
  auto main = accounts.MainAccount();
  // Without a main account `refresh` is null, which ends like a failed refresh: no panel opens,
  // and the spinner is still switched off.
  auto refresh = main ? accounts.RefreshAccount(main->Id()) : nullptr;
  while (refresh && !refresh->Finished()) co_yield generic::NextFrame();
  if (refresh && refresh->Success()) ScreenManager->ShowPopup(model::ViewType::LinkAccount);
  Spinner->Toggle(false, this);
}

}  // namespace orvik::features::accounts
