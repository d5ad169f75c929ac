#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::accounts {

// Registers the rate-the-game controller in the game's container.
void Install(framework::Container& container);

}  // namespace orvik::features::accounts
