// Registers the clicker's rules in the game's container: the obstacles, the stats and parameters, the
// progress and kill reports, the obstacle loop, the clicker and the gameplay controller with its
// clicker mode.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::core {

void InstallClickerRules(framework::Container& container);

}  // namespace orvik::core
