#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::ui::scene {

// Registers the clicker scene's components for templates and clones.
void InstallSceneComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::ui::scene
