/*
 * Event types that link the code asking for a setting with the code that applies it, all in the
 * ISettingsEvent group. Auto-advance, notifications and the number format each have a request and
 * a matching announcement, both carrying a bool.
 */
#pragma once

#include "engine/sound/sound_notifier.h"
#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the SettingsEvents family: requests to change a setting, and the announcements of changes.
struct SettingsEvents {
  struct ChangeAutoAdvance : framework::Event<ISettingsEvent, bool> {};
  struct ChangeSoundsSettings : framework::Event<ISettingsEvent, bool> {};
  struct ChangeNotificationsSettings : framework::Event<ISettingsEvent, bool> {};
  // Answers to ChangeNotificationsSettings; handling the request in place of this one would react
  // before the change is announced.
  struct NotificationSettingsChanged : framework::Event<ISettingsEvent, bool> {};
  struct ChangeNumbersFormatSettings : framework::Event<ISettingsEvent, bool> {};
  struct AutoAdvanceChanged : framework::Event<ISettingsEvent, bool> {};
  // One event with a bool, whereas StopPlayingSounds and ResumePlayingSounds are two separate
  // events without a payload.
  struct PauseSounds : framework::Event<ISettingsEvent, bool> {};
  struct StopPlayingSounds : framework::Event<ISettingsEvent> {};
  struct ResumePlayingSounds : framework::Event<ISettingsEvent> {};
  struct SetSoundSetting : framework::Event<ISettingsEvent, engine::SoundSetting> {};
  struct NumbersFormatChanged : framework::Event<ISettingsEvent, bool> {};
};

}  // namespace orvik::model
