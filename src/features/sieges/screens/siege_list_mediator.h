// The siege list of the boss and lair screens: the sieges open to the player, a one-second ticker
// for their timers and ends, a refresh from the server every 10 s (or at once when asked), and the
// finding of a new boss siege.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "net/requests/request_task.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
class ILootConfig;
class LootBaseData;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class ILootDescriber;
class ILootHelper;
class SiegeBaseDatas;
struct SiegeBaseData;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class ISpinner;
}

namespace orvik::features::sieges {

class INetworkingSiegeRequests;
class ISiegeUIMediator;
class ISiegeUIView;

class SiegeListMediator : public framework::IDependent, public generic::Tracked {
 public:
  // What the list shows of a boss entry; all zero or empty when there is none.
  struct BossData {
    std::int32_t Id = 0;
    std::int32_t BossId = 0;
    std::string BossName;
    std::int64_t Points = 0;
    std::int32_t Players = 0;
  };

  static constexpr float RefreshSeconds = 10;
  // A list merged longer ago than this waits for a fresh one before it shows.
  static constexpr double FreshSeconds = 5;
  // The longest the list waits behind the spinner for a fresh reply.
  static constexpr float ShowWaitSeconds = 20;

  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(config::IBossSiegeConfig, SiegeConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  explicit SiegeListMediator(ISiegeUIMediator* baseMediator);
  ~SiegeListMediator() override;

  void OnInjected() override {}
  void OnDispose() override {}

  void Please(ISiegeUIView* view, bool subscribe);
  void Show();
  void Hide();
  // A refresh at once, then the list.
  void UpdateList();
  // Redraws from the sieges held.
  void UpdateFull();

  void TrackBoss();
  // The personal boss: the demon horns' confirmation, or the bank's offer for bottles without one.
  void TrackPersonalBoss();
  void SpendDemonHornForBoss();
  // Spends the price of that loot here, then asks the server to summon one boss with it.
  void TrackPersonalBoss(std::shared_ptr<const config::LootBaseData> entry, std::int64_t price);
  void OnSiegeClick(std::string id);
  virtual void OnHideSiegesClick();

  bool IsShown() const { return _isShown; }
  bool GetForceUpdateSieges() const { return _forceUpdateSieges; }

 protected:
  virtual const model::SiegeBaseDatas& ActiveSieges() const;
  virtual std::shared_ptr<net::RequestTask> RequestSieges();
  virtual bool CheckPersonal(const model::SiegeBaseData& siege) const;
  virtual void SetupHint(int bosses);
  virtual BossData GetBossData(std::int32_t configId) const;
  std::string Text(std::string_view key) const;
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const;

  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  void ShowAtOnce();
  void UpdateButtons(int siegeCount);
  generic::Steps ShowRoutine();
  generic::Steps TickRoutine();
  generic::Steps RefreshRoutine();
  generic::Steps TrackRoutine(std::shared_ptr<net::RequestTask> task);
  void StopRoutines();

  bool _isShown = false;
  bool _forceUpdateSieges = false;
  // Counts the refreshes that failed, so that a waiting show stops waiting.
  std::int32_t _failedRefreshes = 0;
  std::shared_ptr<generic::IRoutine> _tickRoutine, _refreshRoutine, _showRoutine;
};

}  // namespace orvik::features::sieges
