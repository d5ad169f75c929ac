#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::app {

// Registers the shell's own scene components for templates: quality toggles, the graphics-state
// recorder and runner, the performance overlay with its launcher, and the avatar placeholders.
void InstallShellComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::app
