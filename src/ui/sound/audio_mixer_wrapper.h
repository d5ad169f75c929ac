#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/sound/sound_notifier.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace orvik::platform

namespace orvik::ui {

// Routes sources to the mixer's groups and fades the monster group's volume; without a mixer it
// routes nothing.
class AudioMixerWrapper final : public platform::Component {
 public:
  static constexpr const char* ClickerMobGroupVolume = "clickerMobVolume";
  static constexpr float VolumeFadeDuration = 0.5F;

  // The game's mixer: the main one, with a monster group under "Sound" whose volume is exposed.
  void UseMainMixer();
  void SetMixer(platform::AudioMixer* mixer, platform::AudioMixerGroup* clickerMobGroup,
                platform::AudioMixerGroup* masterGroup);
  bool HasMixer() const { return _mixer != nullptr; }

  void SetGroupForSource(platform::AudioSource& source, engine::SoundType type) const;
  // Fades the group's exposed volume to `db` over half a second; a new target replaces a running fade.
  void SetGroupVolume(engine::SoundType type, float db);
  bool IsFading() const { return !_activeLerps.empty(); }

 private:
  generic::Steps LerpMixerParam(std::string name, float duration, float from, float to);

  platform::AudioMixer* _mixer = nullptr;
  platform::AudioMixerGroup* _clickerMobGroup = nullptr;
  platform::AudioMixerGroup* _masterGroup = nullptr;
  std::map<std::string, std::shared_ptr<generic::IRoutine>> _activeLerps;
};

}  // namespace orvik::ui
