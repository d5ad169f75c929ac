// The mediator of the autochess profile screen: asks for one player's statistics of one period every
// time it opens, shows the screen once they are there and closes it when they cannot be had.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/autochess/profile/chess_profile_view.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IChessConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::autochess {

class IChessRequestService;

class IChessProfileMediator {
 public:
  virtual ~IChessProfileMediator() = default;
  // Whose standing, in which period; set before the screen opens.
  std::string UserId;
  std::int32_t Period = 0;
};

class ChessProfileMediator final : public ui::BaseMediator<ChessProfileUIView>, public IChessProfileMediator {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IChessRequestService, Requests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IChessConfig, ChessConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

 private:
  void OnCancel();
  void ShowView(const model::ChessStatsData& stats);
  generic::Steps RequestRoutine();
};

// Opens the profile screen on a player's standing in a period.
class ShowChessProfileCommand final : public framework::Command<std::string, int> {
 public:
  DEPENDENCY(IChessProfileMediator, Mediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  void Execute(std::string userId, int period) override;
};

}  // namespace orvik::features::autochess
