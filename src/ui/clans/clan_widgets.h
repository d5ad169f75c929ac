// Registers the clan screens' shared widgets for templates.
#pragma once

namespace orvik::platform {
class ComponentRegistry;
}  // namespace orvik::platform

namespace orvik::ui {

void InstallClanWidgets(platform::ComponentRegistry& registry);

}  // namespace orvik::ui
