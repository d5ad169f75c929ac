#pragma once

namespace orvik::framework {
class IFactoryContainer;
}

namespace orvik::app {

// Clears the clicker's stats and the statistics windows before a save is restored, when the game
// context has them.
void ResetClickerStats(framework::IFactoryContainer& services);

}  // namespace orvik::app
