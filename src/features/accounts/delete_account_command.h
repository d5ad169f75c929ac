#pragma once

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IGameplayController;
}
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::accounts {

// Asks the game server to delete the account, with the game's input off and the spinner shown until
// the request, its retries included, has come to an end. What the deletion then means for the player
// arrives as the server's answers to the next start.
class DeleteAccountCommand final : public framework::Command<> {
 public:
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute() override;

 private:
  generic::Steps Delete();
};

// Binds the confirmed deletion to its command, a fresh one for each confirmation.
void BindAccountCommands(framework::INotifier<model::IGameplayEvent>& gameplay);

}  // namespace orvik::features::accounts
