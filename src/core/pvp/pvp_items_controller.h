// Buys PvP item levels with gold, applies them to the stats at once and tells the server in batches;
// restores every level from the server's state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ILootConfig;
class IPVPItemsConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IClickerStats;
class ILootController;
class ILootHelper;
class NetworkingException;
class PVPProfile;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::core {

class PVPItemsController final : public framework::IDependent, public generic::Tracked {
 public:
  // Upgrades wait this long after the first unsent one before they are sent together.
  static constexpr float SendDelaySeconds = 5;

  DEPENDENCY(framework::INotifier<model::IPVPItemsEvent>, PvpItemsNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::PVPProfile, PVPProfile);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  void DoItemUpgrade(std::int32_t itemId);
  void RestoreItems(std::map<std::int32_t, std::int32_t> levels);
  // Sends every unsent level now, one request an item.
  void SendUpgrades();

  const std::map<std::int32_t, std::int32_t>& PendingUpgrades() const { return _upgrades; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs);
  generic::Steps SendAfterDelay();
  void StopSendRoutine();

  // A batch of an item's levels: the level it began from and the gold its taps spent.
  struct Batch {
    std::int32_t from = 0;
    generic::Quad gold;
  };
  // An item's batch the server turned down is taken back while the item stands at the batch's last
  // level with no newer tap on it: the level it began from and the gold come back. A newer tap was
  // priced from the refused level, which one refusal cannot be taken back from, so that refusal stops
  // the game, whose reconnect loads the levels the server holds.
  void TakeBack(std::int32_t itemId, std::int32_t level, const Batch& batch,
                const model::NetworkingException& error);

  std::map<std::int32_t, std::int32_t> _upgrades;
  std::map<std::int32_t, Batch> _batches;
  std::shared_ptr<generic::IRoutine> _upgradeRoutine;
};

}  // namespace orvik::core
