#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::accounts {

// Registers the rate-the-game controller and the profile helper in the game's container; the profile
// helper needs the backend's avatar pictures (`model::IUserAvatarsCache`) beside it.
void Install(framework::Container& container);

}  // namespace orvik::features::accounts
