#pragma once

namespace orvik::framework {
class IGlobalContainer;
}

namespace orvik::app {

// Lets the server list restart the game on the realm it has moved to: a new game there, or the one
// the player already has, each built up from `container`.
void InstallRealmSwitch(framework::IGlobalContainer& container);

}  // namespace orvik::app
