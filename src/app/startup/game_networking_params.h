#pragma once

namespace orvik::model {
class NetworkingParams;
}

namespace orvik::app {

// The process's game-server parameters: the bootstrap sets the address before the game's containers
// exist, and the main container hands the same object to the networking services.
model::NetworkingParams& GameNetworkingParams();

}  // namespace orvik::app
