#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::gui {

// Registers the toolkit's components (and the platform's widgets they stand on), so that templates
// can use them. Safe to call more than once.
void InstallGuiComponents(platform::ComponentRegistry& registry);
void InstallGuiComponents();

}  // namespace orvik::gui
