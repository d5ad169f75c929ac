#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sound/sound_notifier.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class AudioSource;
}

namespace orvik::ui {

class AudioMixerWrapper;

// Creates the audio sources on its node and keeps them: small pools of one-shot sources by mixer
// group and play rule, and looping ambient sources that move between playing (by name) and idle.
class AudioSourceRegistry final : public platform::Component {
 public:
  using Pool = std::vector<platform::AudioSource*>;

  void Awake() override;
  AudioMixerWrapper* Mixer() const { return _mixer; }
  void SetMixer(AudioMixerWrapper* mixer) { _mixer = mixer; }

  // The pool of a rule and group, made on first use: six sources for the pooled rules, one for the
  // others, none for rule None.
  Pool* GetSources(engine::SoundPlayRule rule, engine::SoundType type);
  platform::AudioSource& AddAudioSource(bool loop, engine::SoundType type);

  // The source that plays the ambient `name`; with `createNew`, an idle one is taken for it.
  platform::AudioSource* GetAmbientSource(const std::string& name, bool createNew);
  // Forgets the ambient and hands its source back, or none when it plays nothing.
  platform::AudioSource* ReleaseAmbient(const std::string& name);
  void ReturnAmbientSource(platform::AudioSource& source);
  std::vector<std::string> ActiveAmbientNames() const;
  const std::map<std::string, platform::AudioSource*>& ActiveAmbients() const { return _activeAmbients; }

 private:
  AudioMixerWrapper* _mixer = nullptr;
  std::map<engine::SoundType, std::map<engine::SoundPlayRule, Pool>> _sources;
  std::vector<platform::AudioSource*> _ambientSourcePool;
  std::map<std::string, platform::AudioSource*> _activeAmbients;
};

}  // namespace orvik::ui
