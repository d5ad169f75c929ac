/*
 * Opens the battler screen on a given player, in one of two modes. Both commands pass through
 * OpenOn, which first asks whether leagues run in that player's realm and then tells the mediator
 * whom and what to show; BindCommands ties them to their UI events.
 */
#include "features/battler/commands/show_battler_commands.h"

#include "features/battler/league/battler_ui_mediator.h"
#include "model/events/ui_events.h"
#include "model/realm/realms_controller.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::battler {

namespace {

// The gate is the viewed player's realm, which need not be the player's own.
bool OpenOn(IBattlerUIMediator& mediator, ui::IScreenManager& screens, const model::IRealmsController& realms,
            model::Player usr, bool battlesLog) {
  if (!realms.LeaguesEnabled(usr.RealmId)) return false;
  // The realm id is read before usr is moved away, and the mediator is set up before the panel
  // opens on it.
  mediator.SetViewingUser(std::move(usr));
  if (battlesLog)
    mediator.SetShowBattlesLog(true);
  else
    mediator.SetShowForTrainingBtl(true);
  screens.OpenPanelByView(model::ViewType::Battler, {}, true, true);
  return true;
}

}  // namespace

void ShowBattlesLogCommand::Execute(model::Player usr) {
  OpenOn(*BattlerUIMediator, *ScreenManager, *RealmsController, std::move(usr), true);
}

void ShowTrainingBtlPrepareCommand::Execute(model::Player usr) {
  OpenOn(*BattlerUIMediator, *ScreenManager, *RealmsController, std::move(usr), false);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowBattlesLogView, ShowBattlesLogCommand>();
  ui.Bind<model::UIEvents::ShowTrainingBtlPrepareView, ShowTrainingBtlPrepareCommand>();
}

}  // namespace orvik::features::battler
