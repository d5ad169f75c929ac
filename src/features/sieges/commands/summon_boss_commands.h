// The use of a summon item from its hint: the boss siege's summon of clan bosses and the labyrinth's
// summon of a floor's boss, each spending the items once the server has summoned and bringing the
// player to the feature's screen.
#pragma once

#include <cstdint>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class ILootHelper;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::sieges {

class IBossSiegeUIMediator;
class ILabyrinthUIMediator;
class INetworkingLabyrinthRequests;
class INetworkingSiegeRequests;

// Payloads: the summon item's loot id and how many to use.
class BossSiegeSummonCommand final : public framework::Command<int, std::int64_t> {
 public:
  // The summon's own status when the server summoned.
  static constexpr std::int32_t Summoned = 200;

  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(IBossSiegeUIMediator, BossSiegeUIMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute(int lootId, std::int64_t count) override;

 private:
  generic::Steps Routine(int lootId, std::int64_t count);
  void ShowErrorPopup();
};

// Payload: the summon item's loot id; one item is used whatever the hint's count.
class LabyrinthSiegeSummonCommand final : public framework::Command<int> {
 public:
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(INetworkingLabyrinthRequests, Requests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ILabyrinthUIMediator, LabyrinthUIMediator);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute(int lootId) override;

 private:
  generic::Steps Routine(int lootId);
};

}  // namespace orvik::features::sieges
