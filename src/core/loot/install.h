// Registers the loot, artifact and recipe rules in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::core {

void InstallLootRules(framework::Container& container);

}  // namespace orvik::core
