#pragma once

#include <memory>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class NetworkingException;

// The request events of the networking family: a failure that stopped the requests, and the waiting
// indicator wanted or no longer wanted (the fast form shows it fully at once). A route of the player's
// own clan that refused him is no failure: he may have been sent away while he plays, which the clan's
// profile tells. A request the game goes on from, turned down by the server, is told to the player and
// stops nothing.
struct RequestEvents {
  struct NetworkingError : framework::Event<INetworkingEvent, std::shared_ptr<const NetworkingException>> {};
  struct RequestRefused : framework::Event<INetworkingEvent, std::shared_ptr<const NetworkingException>> {};
  struct ClanRouteRefused : framework::Event<INetworkingEvent, std::shared_ptr<const NetworkingException>> {};
  struct SpinnerToggled : framework::Event<INetworkingEvent, bool, const void*> {};
  struct SpinnerToggledFast : framework::Event<INetworkingEvent, bool, const void*> {};
};

}  // namespace orvik::model
