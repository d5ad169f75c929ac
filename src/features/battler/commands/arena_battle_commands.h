// The commands that frame a league match on screen: into the battle scene from the clicker, and back
// with the reward chest claimed.
#pragma once

#include <memory>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IRealmsConfig;
}
namespace orvik::engine {
class IGameCamera;
}
namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class ILootController;
class IUserProfile;
struct BattlerBattleData;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenFade;
}

namespace orvik::features::battler {

class IBattlerController;
class INetworkingBattlerRequests;

using BattleLog = std::shared_ptr<model::BattlerBattleData>;

// Takes the game from the clicker into the battle scene and starts the playback.
class SwitchToBattlerCommand final : public framework::Command<> {
 public:
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(IBattlerController, BattlerController);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);

  SwitchToBattlerCommand(BattleLog data, bool showSkip) : _data(std::move(data)), _showSkip(showSkip) {}

  void Execute() override;
  // The battle controller's exit: the way back, once.
  void OnExitArena();

 private:
  generic::Steps SwitchToBattler();

  BattleLog _data;
  bool _showSkip = false;
};

// Takes the game back to the clicker after a battle and claims the chest the player's match earned.
class SwitchFromBattlerCommand final : public framework::Command<> {
 public:
  DEPENDENCY(framework::INotifier<model::IBattlerEvent>, BattlerNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(IBattlerController, BattlerController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(INetworkingBattlerRequests, BattlerReq);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(model::IUserProfile, UserProfile);

  explicit SwitchFromBattlerCommand(BattleLog battle) : _battle(std::move(battle)) {}

  void Execute() override;
  // Asks for the chest of the player's own match once, while connected; the loot is issued and shown
  // when the answer comes, and the log forgets its chest so that it never claims twice.
  void IssueChest(const BattleLog& data);

 private:
  generic::Steps SwitchFromBattler();

  BattleLog _battle;
};

}  // namespace orvik::features::battler
