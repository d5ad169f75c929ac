// The artifacts screen's entries: its components for the templates, its mediator, and the row of the
// view-to-mediator table.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::ui {
class ViewMediatorMap;
}

namespace orvik::features::artifacts {

void InstallComponents(platform::ComponentRegistry& registry);
void Install(framework::Container& container, ui::ViewMediatorMap& mediators);

}  // namespace orvik::features::artifacts
