// The commands that change a setting and announce the change: automatic advance, sound, the
// notation of big numbers and local notifications.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"

namespace orvik::model {
class IGameSettings;
class IGameplayParams;
class ILocalNotificationsController;
class IProgressController;
class IProgressProfile;
struct ISettingsEvent;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::settings {

// Switches automatic advance on or off. The pending progress goes to the server first; switching it
// on moves the player up to the highest level, and switching it off on a boss level at the top drops
// the player one level back to farm before the boss.
class ChangeAutoAdvanceSettingCommand final : public framework::Command<bool> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IProgressController, ProgressController);
  DEPENDENCY(net::IRequestController, RequestController);

  void Execute(bool isOn) override;
};

// Switches the game's sound on or off; the sound controller stops and resumes what plays.
class ChangeSoundsSettingCommand final : public framework::Command<bool> {
 public:
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(model::IGameSettings, GameSettings);

  void Execute(bool isOn) override;
};

// Chooses between the short suffixes and the scientific notation for big amounts.
class ChangeNumbersFormatCommand final : public framework::Command<bool> {
 public:
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(model::IGameSettings, GameSettings);

  // The highest suffix the short form may use in the scientific notation: "K" and "M".
  static constexpr int ScientificSymbolLimit = 2;

  void Execute(bool scientific) override;
};

// Turns local notifications on or off. The choice is the device's, not a game setting.
class ChangeNotificationsCommand final : public framework::Command<bool> {
 public:
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(model::ILocalNotificationsController, LocalNotifications);

  void Execute(bool isOn) override;
};

}  // namespace orvik::features::settings
