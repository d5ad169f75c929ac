#include "features/clans/install.h"

#include "features/clans/requests/clan_requests.h"
#include "framework/container/container.h"

namespace orvik::features::clans {

void Install(framework::Container& container) {
  container.RegisterSingleton<INetworkingClanRequests, NetworkingClanRequests>();
}

}  // namespace orvik::features::clans
