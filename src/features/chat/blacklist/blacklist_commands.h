// The blacklist's commands: loading the list and showing its screen, and blocking or unblocking a
// player on the server, announced once the server has accepted it; a refusal is told and changes
// nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::chat {

class IBlacklistMediator;
using BlockedPlayer = std::pair<model::Player, std::int32_t>;

class ShowBlacklistCommand final : public framework::Command<> {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(IBlacklistMediator, BlacklistMediator);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute() override;
  // One entry of the list: the player of a "blocked_user" object, with its clan's tag, and its realm.
  static BlockedPlayer ParseBlockedPlayer(const generic::Json& data);
  static std::vector<BlockedPlayer> ParseList(const generic::Json::Array& reply);

 private:
  generic::Steps ExecuteImpl();
};

class SwitchPlayerBlockingCommand final : public framework::Command<std::string, bool> {
 public:
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<model::IPlayerBlockingEvent>, BlockNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute(std::string playerId, bool block) override;

 private:
  generic::Steps ExecuteRoutine(std::string playerId, bool block);
};

}  // namespace orvik::features::chat
