#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::ui {

// Registers the HUD's views and widgets for the templates.
void InstallHudComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::ui
