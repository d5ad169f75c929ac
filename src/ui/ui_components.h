#pragma once

namespace orvik::platform {
class ComponentRegistry;
}  // namespace orvik::platform

namespace orvik::ui {

// Registers the components of the screens and popups (and those of the toolkit below them) for
// templates and clones.
void InstallUiComponents(platform::ComponentRegistry& registry);
void InstallUiComponents();

}  // namespace orvik::ui
