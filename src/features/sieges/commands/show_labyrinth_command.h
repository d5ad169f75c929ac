// Opens the labyrinth screen where the realm runs a labyrinth, at once when its sieges are fresh,
// else once they have been fetched anew.
#pragma once

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::sieges {

class INetworkingLabyrinthRequests;

class ShowLabyrinthCommand final : public framework::Command<> {
 public:
  // Sieges merged at most this long ago open the screen without a request.
  static constexpr double FreshSeconds = 15;

  DEPENDENCY(INetworkingLabyrinthRequests, LabyrinthRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Execute() override;

 private:
  bool OpenIfPossible();
  generic::Steps Refresh();
};

}  // namespace orvik::features::sieges
