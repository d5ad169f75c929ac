#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::app {

// Registers the shell's own scene components for templates: quality toggles, the graphics-state
// recorder and runner, and the performance overlay with its launcher.
void InstallShellComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::app
