// Shows the result of a reported PvP run; its OK asks a winner to rate the game and shows a loser a
// tip, and its close takes the player back to the clicker.
#pragma once

#include <memory>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "model/pvp/pvp_records.h"

namespace orvik::model {
class IGameplayController;
class IPVPHelper;
class IRateGameController;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::pvp {

class ShowPVPResultPopupCommand final : public framework::Command<std::shared_ptr<model::IPVPInfo>> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IPVPHelper, PVPHelper);
  DEPENDENCY(model::IRateGameController, RateGameController);

  void Execute(std::shared_ptr<model::IPVPInfo> info) override;

 private:
  void OnOk();
  void OnClosed();

  std::shared_ptr<const model::IPVPInfo> _info;
};

}  // namespace orvik::features::pvp
