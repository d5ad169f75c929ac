// The one way loot enters the player's stores on the client: picks the factory of each loot kind,
// opens packs, keeps the pending-loot flag, and notices once a frame that some loot changed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/loot/loot_factories.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"

namespace orvik::config {
class ILootConfig;
class PackFormats;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
class Steps;
}  // namespace orvik::generic

namespace orvik::model {
struct DarkRitualData;
struct WarpData;
}  // namespace orvik::model

namespace orvik::core {

class LootController final : public model::ILootController,
                             public framework::IDependent,
                             public generic::Tracked {
 public:
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IGoldProfile, GoldProfile);
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IValidationEvent>, ValidationNotifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IBankHelper, BankHelper);

  LootController();
  void OnInjected() override;
  void OnDispose() override;

  LootFactory* operator[](config::LootType type) const;

  // Stores one amount through its kind's factory; none for an unknown item or a kind without one.
  using model::ILootController::Issue;
  IssueResult Issue(const config::LootData& loot, model::LootIssueSource source,
                    model::LootStorageType storage = model::LootStorageType::Default);
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats> packs = std::nullopt) override;
  // A fixed pack list, each element's format repeated its value times; a random list issues nothing.
  model::IssuedLootCollection Issue(const config::PackFormats& packs, model::LootIssueSource source) override;

  // Pending loot of a killed mob, the server's flag, and collected pending loot.
  void OnMobKilled(bool mobHasLoot);
  void OnPendingLootStatus(bool pending);
  void OnPendingLootCollected(std::span<const config::LootData> loot);
  // Server corrections: set amounts, and add signed amounts.
  void OnLootUpdate(std::span<const config::LootData> loot);
  void OnLootDelta(std::span<const config::LootData> loot);
  // An ascension leaves the purse with the gold that the server's reply gives.
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData> data);
  // A time warp leaves the purse and the pending-loot mark as the server computed them.
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);

  // The frame's check: every store clears its own change mark; one event when any had changed.
  void CheckChanges();

 private:
  void Please(bool subscribe);
  // Runs the frame's check once a frame for the controller's life.
  generic::Steps WatchChanges();
  void StopWatch();
  void OnLootUpdateEvent(const std::vector<config::LootData>& loot) { OnLootUpdate(loot); }
  void OnLootDeltaEvent(const std::vector<config::LootData>& loot) { OnLootDelta(loot); }
  void NotifyPendingChanged();
  void OnPendingLootCollectedEvent(const std::vector<config::LootData>& loot) {
    OnPendingLootCollected(loot);
  }

  std::map<config::LootType, std::unique_ptr<LootFactory>> _factories;
  std::shared_ptr<generic::IRoutine> _watch;
  // A drop seen here that the server has not yet counted: a reply to a batch of kills sent before it
  // says nothing is pending, and must not take the collect button away until the server has the kill.
  bool _dropAwaitingServer = false;
};

}  // namespace orvik::core
