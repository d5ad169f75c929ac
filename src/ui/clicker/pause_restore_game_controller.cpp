/*
 * Runs the restore as one straight sequence in the caller's stack: the old statistics go, the
 * profiles are refilled, and then the parts that read them are woken. The two injected functions
 * do the game's own share of the work, and an empty one is skipped. Features looked up with
 * TryResolve are optional, while the declared dependencies are used without a check.
 */
#include "ui/clicker/pause_restore_game_controller.h"

#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "model/events/settings_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/settings/game_settings.h"
#include "model/stats/statistics.h"
#include "model/tutorial/tutorial.h"
#include "model/world_map/world_map_controller.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui {

void PauseRestoreGameController::RestoreGameFromSave(const model::GameSave*,
                                                     const model::IDataStorage& storage) {
  // Statistics, the world map and the tutorial are features that a game may run without.
  if (auto* statistics = FactoryContainer->TryResolve<model::IStatisticsController>())
    statistics->Reset(false);
  if (_restoreData) _restoreData(storage);
  SettingsNotifier->Notify<model::SettingsEvents::ChangeNumbersFormatSettings>(
      GameSettings->NumbersFormatIsScientific());
  // Has to follow _restoreData, since a controller started earlier would read the profiles as they
  // were before the restore.
  InitializeControllersAndCheckScreeningGroups();
  if (auto* worldMap = FactoryContainer->TryResolve<model::IWorldMapController>())
    worldMap->UpdateEventStates();
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  GameplayController->SwitchToClicker(false);
  if (auto* tutorial = FactoryContainer->TryResolve<model::ITutorialController>())
    tutorial->ActivateCurrentStage();
}

void PauseRestoreGameController::InitializeControllersAndCheckScreeningGroups() {
  if (_initializeControllers) _initializeControllers(*FactoryContainer);
}

}  // namespace orvik::ui
