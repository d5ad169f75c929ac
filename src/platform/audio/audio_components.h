#pragma once

#include "platform/templates/component_registry.h"

namespace orvik::platform {

// Registers the sound components with a registry, once.
void InstallAudioComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace orvik::platform
