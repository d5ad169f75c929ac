// The commands that open the card battler's screen on another player: on his battle log, or on the
// attack screen of a training battle against him.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "model/players/player_records.h"

namespace orvik::model {
class IRealmsController;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::battler {

class IBattlerUIMediator;

// Opens the battler on the viewed player's battle log, where leagues run in that player's realm.
class ShowBattlesLogCommand final : public framework::Command<model::Player> {
 public:
  DEPENDENCY(IBattlerUIMediator, BattlerUIMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IRealmsController, RealmsController);

  void Execute(model::Player usr) override;
};

// Opens the battler on a training battle against the player, where leagues run in that player's realm.
class ShowTrainingBtlPrepareCommand final : public framework::Command<model::Player> {
 public:
  DEPENDENCY(IBattlerUIMediator, BattlerUIMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IRealmsController, RealmsController);

  void Execute(model::Player usr) override;
};

// Binds the battler's screen-opening commands to their events.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::battler
