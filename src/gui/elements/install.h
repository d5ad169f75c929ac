// Registers the retained-mode elements for templates.
#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::gui::elements {

void InstallElementComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::gui::elements
