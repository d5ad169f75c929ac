#include "features/realms/install.h"

#include "features/realms/camp_controller.h"
#include "features/realms/realm_entities_controller.h"
#include "features/realms/realms_controller.h"
#include "features/realms/requests/realm_requests.h"
#include "features/realms/titles/titles_controller.h"
#include "framework/container/container.h"

namespace orvik::features::realms {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IRealmsController, RealmsController>();
  container.RegisterSingleton<INetworkingRealmRequests, NetworkingRealmRequests>();
  container.RegisterSingleton<model::IRealmEntitiesController, RealmEntitiesController>();
  // Made with the game rather than on first use, so that its handler of the camp's reply key is in
  // place before any screen asks for the camp.
  container.RegisterStandalone<ICampController, CampController>();
  container.RegisterSingleton<model::ITitlesController, TitlesController>();
}

}  // namespace orvik::features::realms
