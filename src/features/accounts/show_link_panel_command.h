#pragma once

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::accounts {

// Refreshes the player's backend account behind the spinner and, once that has worked, shows the
// link-account panel over the current screen; a failed refresh shows nothing.
class ShowLinkPanelCommand final : public framework::Command<> {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::ISpinner, Spinner);

  void Execute() override;

 private:
  generic::Steps Show();
};

}  // namespace orvik::features::accounts
