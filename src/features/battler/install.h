// The battle card's and the card actions' entries: their components for the templates, and the
// action classes that the card's dispatch table finds among its children.
#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::battler {

void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::battler
