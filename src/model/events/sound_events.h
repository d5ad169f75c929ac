#pragma once

#include <string>

#include "engine/sound/sound_notifier.h"
#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

using engine::PlaySoundArgs;

// A looping ambient asked for by its group key, in one sound context.
struct PlayAmbientArgs {
  std::string Name;
  engine::SoundSetting Setting = engine::SoundSetting::Clicker;
  bool RandomizeStartTime = false;
  bool RemovePrevAmbients = false;
};

// The events of the sound family: what any part of the game asks of the sound controller.
struct SoundEvents {
  struct PlaySound : framework::Event<ISoundEvent, PlaySoundArgs> {};
  struct PlayAmbient : framework::Event<ISoundEvent, PlayAmbientArgs> {};
  // The ambient of that name fades out.
  struct RemoveAmbient : framework::Event<ISoundEvent, std::string> {};
  // The player is back in the main clicker from a battle, chess or another full-screen activity.
  struct ReturnedToMainActivity : framework::Event<ISoundEvent> {};
};

}  // namespace orvik::model
