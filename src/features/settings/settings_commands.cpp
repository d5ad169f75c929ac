/*
 * Each command stores its setting first and then notifies, so listeners that read the setting back
 * find the new value. Automatic advance also requests a sync and may ask for a level change in
 * between.
 */
#include "features/settings/settings_commands.h"

#include <limits>

#include "generic/numbers/big_number.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/progress_controllers.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/settings/game_settings.h"
#include "net/requests/request_controller.h"

namespace orvik::features::settings {

void ChangeAutoAdvanceSettingCommand::Execute(bool isOn) {
  GameSettings->SetAutoAdvanceIsOn(isOn);
  // With a custom level map entry active, only the save is synced and no level change is asked
  // for.
  if (GameplayParams->CustomLevelMapEntryID() != 0) {
    RequestController->Sync(net::RequestSync::SaveValidation);
  } else {
    RequestController->Sync(net::RequestSync::SaveValidation | net::RequestSync::Mobs);
    if (isOn) {
      // Runs before the levels are read, so the comparison below sees any level it completes.
      ProgressController->TryToCompleteCurrentLevel();
      if (ProgressProfile->CurrentLevel() != ProgressProfile->CurrentMaxLevel())
        UINotifier->Notify<model::UIEvents::SwitchLevelButtonClicked>(ProgressProfile->CurrentMaxLevel());
    } else {
      // On boss level 10 with maximum 10 the player is sent to 9; with maximum 11 nothing moves.
      // The check for level 2 or more keeps the target at 1 or above.
      const std::int32_t level = ProgressProfile->CurrentLevel();
      if (level == ProgressProfile->CurrentMaxLevel() &&
          model::IsBossLevel(level, GameplayParams->LevelsPerBoss()) && level >= 2)
        UINotifier->Notify<model::UIEvents::SwitchLevelButtonClicked>(level - 1);
    }
  }
  SettingsNotifier->Notify<model::SettingsEvents::AutoAdvanceChanged>(isOn);
}

void ChangeSoundsSettingCommand::Execute(bool isOn) {
  GameSettings->SetSoundsIsOn(isOn);
  if (isOn) {
    SettingsNotifier->Notify<model::SettingsEvents::ResumePlayingSounds>();
  } else {
    SettingsNotifier->Notify<model::SettingsEvents::StopPlayingSounds>();
  }
}

void ChangeNumbersFormatCommand::Execute(bool scientific) {
  GameSettings->SetNumbersFormatIsScientific(scientific);
  // The limit is static and applies to all big numbers. It is set before the notification so that
  // texts redrawn in response use the new notation.
  generic::BigNumber::SymbolLimit = scientific ? ScientificSymbolLimit : std::numeric_limits<int>::max();
  SettingsNotifier->Notify<model::SettingsEvents::NumbersFormatChanged>(scientific);
}

void ChangeNotificationsCommand::Execute(bool isOn) {
  LocalNotifications->SetEnabled(isOn);
  SettingsNotifier->Notify<model::SettingsEvents::NotificationSettingsChanged>(isOn);
}

}  // namespace orvik::features::settings
