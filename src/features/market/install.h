// The marketplace's services in the game's container, its screen's components and its mediator.
#pragma once

namespace orvik::framework {
class Container;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::market {

void Install(framework::Container& container);
// The screen's components, for its templates.
void InstallComponents(platform::ComponentRegistry& registry);
// The screen's mediator and its row of the view table, once the table exists.
void InstallScreens(framework::Container& container);

}  // namespace orvik::features::market
