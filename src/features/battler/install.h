// The battle client's entries: the battle card's and the card actions' components for the templates
// (with the action classes that the card's dispatch table finds among its children), and its services
// in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::battler {

void InstallComponents(platform::ComponentRegistry& registry);
// The card former, the league requests and the history controller under their interfaces, and the
// party selector.
void Install(framework::Container& container);
// The card battler's screen and its row of the view-to-mediator table, once the table is registered.
void InstallScreens(framework::Container& container);
// Lets the battle card find the action classes of this library among its children.
void InstallCardActionFinders();

}  // namespace orvik::features::battler
