/*
 * Switches interaction off before a run's result is queued and back on when the popup queue has
 * run empty, so a tip that the OK action queues is still covered. The run's record is kept between
 * the two for the OK action to read.
 */
#include "features/pvp/show_pvp_result_command.h"

#include "features/pvp/pvp_result_popup.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/scene_controller.h"
#include "model/pvp/pvp_services.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::pvp {

void ShowPVPResultPopupCommand::Execute(std::shared_ptr<model::IPVPInfo> info) {
  _info = std::move(info);
  GameplayController->ToggleInteraction(false, this);
  // Play resumes once the result and a tip it led to have both closed.
  ShowPVPPopup(*PopupManager, _info, Retained(&ShowPVPResultPopupCommand::OnOk),
               Retained(&ShowPVPResultPopupCommand::OnClosed));
}

void ShowPVPResultPopupCommand::OnOk() {
  // Any outcome but a victory, and a null record too, goes on to the tip.
  if (_info != nullptr && _info->Outcome() == model::VersusOutcome::Victory) {
    if (RateGameController) RateGameController->TryToShowRateGamePopup("pvp");
    return;
  }
  const model::PVPTipType tip = PVPHelper->GetPVPTipType(true);
  if (tip != model::PVPTipType::Undefined) ShowPVPTipsPopup(*PopupManager, tip);
}

void ShowPVPResultPopupCommand::OnClosed() {
  GameplayController->ToggleInteraction(true, this);
  UINotifier->Notify<model::UIEvents::SwitchToMainCave>(0);
}

}  // namespace orvik::features::pvp
