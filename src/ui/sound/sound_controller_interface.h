#pragma once

#include <memory>

#include "generic/routines/steps.h"
#include "model/events/sound_events.h"

namespace orvik::platform {
class AudioClip;
}

namespace orvik::ui {

// The game's sound as start-up and the onboarding games reach it.
class ISoundController {
 public:
  virtual ~ISoundController() = default;
  // Loads the clips of the "sound_pack" bundle into their sound groups; ends at once without it, and
  // a second load adds nothing.
  virtual generic::Steps LoadFromBundles() = 0;

  virtual void RemoveAmbients() = 0;
  // A group's ambient or one-shot in its sound context; false when nothing plays.
  virtual bool PlayAmbient(const model::PlayAmbientArgs& args) = 0;
  virtual bool PlaySound(const engine::PlaySoundArgs& args) = 0;
  // A one-shot clip on the pool of `rule`; `check` asks for sound to be on.
  virtual bool PlaySound(const std::shared_ptr<platform::AudioClip>& clip, bool check,
                         engine::SoundPlayRule rule) = 0;
  // Replaces every ambient by the looping `clip`.
  virtual bool PlayAmbient(const std::shared_ptr<platform::AudioClip>& clip) = 0;
};

}  // namespace orvik::ui
