// Registers the hero and ability rules in the game's container, each under the interface that the
// screens and features resolve.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::core {

// The controllers that only listen to events are stand-alone, so that they exist without being asked.
void InstallHeroRules(framework::Container& container);

}  // namespace orvik::core
