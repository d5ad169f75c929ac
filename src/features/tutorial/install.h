#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::tutorial {

// Registers the tutorial controller, the tutorial screen's and the dialogues' mediators and their rows
// of the view-to-mediator table, which must be in the container already.
void Install(framework::Container& container);
// The components of the tutorial and dialogues templates.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::tutorial
