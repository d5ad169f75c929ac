#pragma once

#include <memory>
#include <string_view>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "net/session/stop_game_worker.h"
#include "net/sync/validation_worker.h"

namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::config {
class ILootConfig;
}
namespace orvik::core {
class LootController;
}
namespace orvik::model {
class IDateTimeProvider;
class IGoldProfile;
class ILootProfile;
struct GameSave;
struct GoldData;
struct MobData;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class IValidationController;
}  // namespace orvik::net

namespace orvik::app::composition {

// The progress sync's clock as a service of the game context: it flushes every few seconds while the
// session is connected, and stops with the context.
class ValidationWorkerService final : public framework::IDependent,
                                      public net::IValidationWorkerHost,
                                      public generic::Tracked {
 public:
  DEPENDENCY(net::IRequestController, Requests);
  DEPENDENCY(net::IValidationController, Validation);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  ~ValidationWorkerService() override;
  void OnInjected() override;
  void OnDispose() override;

  bool BlockedByGameMode() const override { return false; }
  generic::DateTime OnlineSyncTime() const override;
  generic::DateTime DeviceUtcNow() const override;
  // The ping durations go to the request timing statistics.
  void CollectStatistics(const std::string& path, net::HttpMethod method, std::int64_t ticks) override;
  void FlushStatistics() override;

 private:
  std::unique_ptr<net::ValidationWorker> _worker;
};

// Puts the screens, popups, spinner, fade and gameplay locks back into a neutral state whenever the
// game stops.
class StopGameWorkerService final : public framework::IDependent,
                                    public net::IGameStopTargets,
                                    public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::IFactoryContainer, Services);

  ~StopGameWorkerService() override;
  void OnInjected() override;
  void OnDispose() override;

  void HideActiveViews() override;
  void OpenHudPanel() override;
  void HideView(std::string_view viewType, bool force) override;
  void CloseAllPopups() override;
  void ResetFade() override;
  void ResetSpinner() override;
  void ResetInteraction() override;
  void ToggleInteraction(bool enabled, const void* owner) override;

 private:
  std::unique_ptr<net::StopGameWorker> _worker;
};

// Keeps the loot controller's pending-loot flag: a kill that dropped loot raises it until the loot is
// collected, and a progress reply sets it to what the server holds.
class PendingLootFlagService final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(framework::INotifier<model::IValidationEvent>, ValidationNotifier);
  DEPENDENCY(core::LootController, LootController);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

 private:
  void Please(bool subscribe);
  void OnMobKilled(model::MobData mob);
  void OnPendingLootStatus(bool pending);
};

// Restores the player's items and gold from the session that start-up applies: the items with the
// save, the gold when the session hands it over, under the loot id the configs give gold.
class SessionStockService final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(model::IGoldProfile, GoldProfile);
  DEPENDENCY(config::ILootConfig, LootConfig);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

 private:
  void Please(bool subscribe);
  void OnGameSaveReceived(std::shared_ptr<const model::GameSave> save);
  void OnGold(model::GoldData gold);
};

}  // namespace orvik::app::composition
