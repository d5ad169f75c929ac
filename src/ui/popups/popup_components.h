#pragma once

namespace orvik::platform {
class ComponentRegistry;
}  // namespace orvik::platform

namespace orvik::ui {

// Registers the common popups and their small parts for the templates.
void InstallPopupComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::ui
