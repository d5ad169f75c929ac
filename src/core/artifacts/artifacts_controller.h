// Carries out every change of the player's artifacts: buying, batched upgrades, rerolls, the offered
// list and resets. It charges locally, changes the profile at once and tells the game server.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "config/artifacts/artifact_entries.h"
#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/artifacts/artifact_upgrade_data.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IArtifactsConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IArtifactsProfile;
class ILootController;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::net {
class IOnlineController;
class IRequestController;
enum class RequestSync : std::int32_t;
}  // namespace orvik::net

namespace orvik::core {

class ArtifactsController final : public framework::IDependent, public generic::Tracked {
 public:
  // Upgrades wait this long after the first before they are sent together.
  static constexpr float FlushDelaySeconds = 5;
  // A purchase keeps the spinner up at least this long.
  static constexpr double PurchaseSpinnerSeconds = 0.8;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IArtifactsProfile, ArtifactsProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void OnInjected() override;
  void OnDispose() override;

  void PurchaseArtifact(std::int32_t configId);
  void UpgradeArtifact(std::int32_t configId, std::int32_t newLevel);
  void RerollArtifacts();
  void RequestSequence();
  void ResetArtifacts();
  void IssueLocal(std::int32_t lootId);
  void RemoveLocal(std::int32_t artifactId);

  // Sends every pending upgrade, one request each.
  void FlushUpgrades();
  // Sends them only when one of them changes what killed mobs give.
  void FlushMobRewardUpgrades();
  const std::map<std::int32_t, model::ArtifactUpgradeData>& PendingUpgrades() const { return _upgrades; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void FlushUpgrade(const model::ArtifactUpgradeData& upgrade);
  void SendUpgrade(const model::ArtifactUpgradeData& upgrade, bool mobs);
  void EnsureFlushRoutine();
  generic::Steps FlushAfterDelay();
  // The artifacts offered for purchase and whether they may be rerolled, as a tap found them.
  struct Offer {
    std::vector<std::int32_t> sequence;
    bool canReroll = false;
  };
  generic::Steps Purchase(std::int32_t configId, config::ArtifactEffectType type, std::int32_t currency,
                          std::int64_t cost, Offer offer);
  // What a tap took that the server then turned down comes back.
  void GiveBack(const std::vector<config::LootData>& loot);
  std::shared_ptr<const config::ArtifactEntry> UsableEntry(std::int32_t configId) const;

  std::map<std::int32_t, model::ArtifactUpgradeData> _upgrades;
  std::shared_ptr<generic::IRoutine> _flushRoutine;
  static const std::set<config::ArtifactEffectType> FlushMobRewards;
};

}  // namespace orvik::core
