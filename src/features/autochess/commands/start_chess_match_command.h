// The development entry into a match before the lobby exists: asks the queue for a place at once
// and switches into the match of the token it gets.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::model {
class IUserProfile;
}
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::autochess {

class StartChessMatchCommand final : public framework::Command<> {
 public:
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute() override;
};

}  // namespace orvik::features::autochess
