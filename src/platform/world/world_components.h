#pragma once

#include "platform/templates/component_registry.h"

namespace orvik::platform {

// Registers the world's components (cameras, sprites, world text, colliders, particles and the kept
// states) with a registry, once.
void InstallWorldComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace orvik::platform
