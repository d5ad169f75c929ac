#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "generic/enums/enums.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// Which sound groups a sound setting covers.
ORVIK_ENUM(SoundSetting, std::int32_t, None = 0, Clicker = 1, Autochess = 2, Battler = 4, UI = 8, ALL = 15)

// The events of the SettingsEvents family: requests to change a setting, and the announcements of changes.
struct SettingsEvents {
  struct ChangeAutoAdvance : framework::Event<ISettingsEvent, bool> {};
  struct ChangeSoundsSettings : framework::Event<ISettingsEvent, bool> {};
  struct ChangeNotificationsSettings : framework::Event<ISettingsEvent, bool> {};
  struct NotificationSettingsChanged : framework::Event<ISettingsEvent, bool> {};
  struct ChangeNumbersFormatSettings : framework::Event<ISettingsEvent, bool> {};
  struct AutoAdvanceChanged : framework::Event<ISettingsEvent, bool> {};
  struct PauseSounds : framework::Event<ISettingsEvent, bool> {};
  struct StopPlayingSounds : framework::Event<ISettingsEvent> {};
  struct ResumePlayingSounds : framework::Event<ISettingsEvent> {};
  struct SetSoundSetting : framework::Event<ISettingsEvent, SoundSetting> {};
  struct NumbersFormatChanged : framework::Event<ISettingsEvent, bool> {};
};

}  // namespace orvik::model
