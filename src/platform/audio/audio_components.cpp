/*
 * Registers AudioSource under its name unless the registry already knows the type, so repeated
 * calls add nothing.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/audio_source.h"

namespace orvik::platform {

void InstallAudioComponents(ComponentRegistry& registry) {
  if (registry.Find(typeid(AudioSource)) != nullptr) return;
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace orvik::platform
