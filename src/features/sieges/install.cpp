#include "features/sieges/install.h"

#include "features/sieges/requests/siege_requests.h"
#include "framework/container/container.h"

namespace orvik::features::sieges {

void Install(framework::Container& container) {
  container.RegisterSingleton<INetworkingSiegeRequests, NetworkingSiegeRequests>();
  container.RegisterSingleton<INetworkingLairSiegeRequests, NetworkingLairSiegeRequests>();
}

}  // namespace orvik::features::sieges
