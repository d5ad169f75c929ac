// The autochess match's entries: the board's and the match HUD's components for the templates.
#pragma once

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::autochess {

void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::autochess
