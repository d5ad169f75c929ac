/*
 * Hands out audio sources, all of them components on one node. One-shot pools are built when first
 * asked for and then kept. An ambient source goes from the idle pool to the active map, belongs to
 * neither after its release, and is idle again once returned, so taking, releasing and returning
 * must go in that order.
 */
#include "ui/sound/audio_source_registry.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/node.h"
#include "ui/sound/audio_mixer_wrapper.h"

namespace orvik::ui {

void AudioSourceRegistry::Awake() {
  // Each step acts just when there is still no mixer, so Awake can be called again, as
  // BaseSoundController's Registry does.
  if (_mixer == nullptr) _mixer = OwnerNode().GetComponent<AudioMixerWrapper>();
  if (_mixer == nullptr) _mixer = &OwnerNode().AddComponent<AudioMixerWrapper>();
}

AudioSourceRegistry::Pool* AudioSourceRegistry::GetSources(engine::SoundPlayRule rule,
                                                           engine::SoundType type) {
  if (rule == engine::SoundPlayRule::None) return nullptr;
  Pool& pool = _sources[type][rule];
  if (pool.empty()) {
    const bool pooled =
        rule == engine::SoundPlayRule::ViaPoolIfReady || rule == engine::SoundPlayRule::ViaPoolStopOldest;
    for (int i = 0; i < (pooled ? 6 : 1); ++i) pool.push_back(&AddAudioSource(false, type));
  }
  return &pool;
}

platform::AudioSource& AudioSourceRegistry::AddAudioSource(bool loop, engine::SoundType type) {
  auto& source = OwnerNode().AddComponent<platform::AudioSource>();
  source.volume = 1;
  source.pitch = 1;
  source.loop = loop;
  // Routing is set as the source is made; a mixer assigned later does not move the sources already
  // there.
  if (_mixer != nullptr) _mixer->SetGroupForSource(source, type);
  return source;
}

platform::AudioSource* AudioSourceRegistry::GetAmbientSource(const std::string& name, bool createNew) {
  if (auto found = _activeAmbients.find(name); found != _activeAmbients.end()) return found->second;
  if (!createNew) return nullptr;
  platform::AudioSource* source = nullptr;
  if (!_ambientSourcePool.empty()) {
    source = _ambientSourcePool.back();
    _ambientSourcePool.pop_back();
  } else {
    source = &AddAudioSource(true, engine::SoundType::Ambient);
  }
  _activeAmbients[name] = source;
  return source;
}

platform::AudioSource* AudioSourceRegistry::ReleaseAmbient(const std::string& name) {
  auto found = _activeAmbients.find(name);
  if (found == _activeAmbients.end()) return nullptr;
  auto* source = found->second;
  _activeAmbients.erase(found);
  return source;
}

void AudioSourceRegistry::ReturnAmbientSource(platform::AudioSource& source) {
  // The name must be released first: the active map is not touched here, and the source would
  // otherwise be both active and idle.
  source.Stop();
  _ambientSourcePool.push_back(&source);
}

std::vector<std::string> AudioSourceRegistry::ActiveAmbientNames() const {
  // A copy, so that a caller can release ambients while going through the names.
  std::vector<std::string> names;
  for (const auto& [name, source] : _activeAmbients) names.push_back(name);
  return names;
}

}  // namespace orvik::ui
