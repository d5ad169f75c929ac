/*
 * Keeps one parameters object for the process, created on the first call.
 */
#include "app/startup/game_networking_params.h"

#include "model/networking/networking_params.h"

namespace orvik::app {

model::NetworkingParams& GameNetworkingParams() {
  static model::NetworkingParams params;
  return params;
}

}  // namespace orvik::app
