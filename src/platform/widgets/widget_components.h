#pragma once

#include "platform/templates/component_registry.h"

namespace orvik::platform {

// Registers the widgets for templates (with the canvas's components, which they stand on): Button,
// Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, InputField, Dropdown, RecyclingList and
// RecyclingCell. Registering twice does nothing.
void InstallWidgetComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace orvik::platform
