// The member's cache of the clan's science progress by science and by tree, and the sender of the
// science requests; the member's own state, the seed and the souls multiplier that they change come
// back through the science controller's reply keys.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/clans/science_requests.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ILootConfig;
class ISciencesConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
class Json;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class ILootController;
class ILootHelper;
class IUserProfile;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::features::clan_science {

struct ScienceData {
  std::int32_t id = 0;
  std::int64_t points = 0;
};

struct ScienceTreeData {
  std::int32_t id = 0;
  std::int64_t points = 0;  // the sum of the cached points of the tree's sciences
  generic::DateTime ts;     // when a fetch last stamped the tree; the minimum when never
};

class ScienceRequests final : public model::IScienceRequests,
                              public framework::IDependent,
                              public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::ISciencesConfig, SciencesConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  // Gives back the bottles of a refresh or a skip that the server refused.
  DEPENDENCY(model::ILootController, LootController);

  // A tree fetched less than this many seconds ago is fresh; one older than the long time is stale.
  static constexpr float CashTime = 10;
  static constexpr float LongCashTime = 60;

  void OnInjected() override;
  void OnDispose() override;

  generic::Steps Request(std::int32_t treeId) override;
  bool IsTreeUnlocked(std::int32_t treeId) const override;
  bool IsScienceUnlocked(std::int32_t scienceId) const override;
  std::int64_t GetTreePoints(std::int32_t treeId) const override;
  std::int64_t GetSciencePoints(std::int32_t scienceId) const override;
  void RefreshSeed() override;
  void UpgradeScience(std::int32_t scienceId, config::LootType type, generic::Quad price, std::uint8_t tier,
                      std::int64_t points) override;
  void ResetCooldown(std::int32_t price) override;

 private:
  void Please(bool subscribe);
  void Clear();
  void OnGameStopped(model::StopArgs) { Clear(); }
  generic::DateTime CalculateTimestamp(std::int32_t treeId) const;
  generic::Steps RequestSciencesRoutine(std::int32_t treeId);
  void RecalculateScience(const generic::Json& record);
  void RecalculateTree(std::int32_t treeId, bool withTs);
  bool IsComplete(std::int32_t scienceId) const;
  void OnUpgradeFailed(std::int32_t scienceId, std::int32_t treeId, const model::NetworkingException& error);
  // Sends a request whose bottles were spent before it went, giving them back when it fails.
  void SendPaidInBottles(const std::shared_ptr<net::RequestTask>& task, std::int32_t bottles);

  std::map<std::int32_t, ScienceData> _sciences;
  std::map<std::int32_t, ScienceTreeData> _trees;
};

}  // namespace orvik::features::clan_science
