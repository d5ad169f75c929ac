#pragma once

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::features::realms {
class INetworkingRealmRequests;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IUserProfile;
}
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::settings {

class ServerListMediator;

// Loads the realms of the player's group behind the spinner and shows them on the server list, in
// ascending realm id; a failed load shows nothing, a refused one telling why with the game going on.
class ShowServerListCommand final : public framework::Command<> {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ServerListMediator, ServerListMediator);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(realms::INetworkingRealmRequests, RealmRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute() override;

 private:
  generic::Steps ExecuteImpl();
};

}  // namespace orvik::features::settings
