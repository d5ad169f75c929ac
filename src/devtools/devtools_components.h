#pragma once

#include "platform/templates/component_registry.h"

namespace orvik::devtools {

// Registers the developer test scenes' components for templates: ScrollTest, its two cell views,
// RecyclingGridLayout, StarsUpgradePanel and CardTracer. Registering twice does nothing.
void InstallDevtoolsComponents(platform::ComponentRegistry& registry = platform::ComponentRegistry::Global());

}  // namespace orvik::devtools
