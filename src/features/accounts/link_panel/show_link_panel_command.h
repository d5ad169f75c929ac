// Opens the link-account panel once the backend account has been refreshed, so that the panel shows
// the links as they stand now; a refresh that fails shows nothing.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::accounts {

class ShowLinkPanelCommand final : public framework::Command<> {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::ISpinner, Spinner);

  void Execute() override;

 private:
  generic::Steps ExecuteImpl();
};

}  // namespace orvik::features::accounts
