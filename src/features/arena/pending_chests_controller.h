// The client's copy of the member's clan arena chests: which chest the last fight placed, when each
// will open, the bottles to open one at once, and the three chest requests with the loot they bring.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/clans/clan_arena_services.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IClanArenaConfig;
class IGlobalConfig;
struct ArenaChestEntry;
class LootData;
}  // namespace orvik::config

namespace orvik::generic {
class IClock;
}

namespace orvik::model {
class IClanProfile;
class IDateTimeProvider;
class ILootController;
class ILootHelper;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::arena {

// Being Tracked lets a reply handler hold a Ref that tells whether the controller still exists.
// The chests live in memory alone and are empty until Restore is called.
class PendingChestsController final : public model::IPendingChestsController,
                                      public framework::IDependent,
                                      public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(generic::IClock, Clock);

  // Subscribing waits for injection because Please reads the two notifiers, which are dependencies
  // themselves.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // Hands out a copy, so a caller's list does not follow later changes and must be read again
  // after an event.
  std::vector<model::PendingChest> PlacedChests() const override { return _placed; }
  // Null when the last Restore brought no special chest, and again from the moment its opening is
  // sent.
  std::shared_ptr<const model::PendingChest> SpecialChest() const override { return _special; }
  // Null unless the last Restore brought a placed chest that was not held before.
  std::shared_ptr<const model::PendingChest> LastIssuedChest() const override { return _lastIssued; }
  std::int32_t CalculateCrackPrice(double timer) const override;

  void Restore(std::vector<std::shared_ptr<const model::PendingChest>> chests);
  void StartUnlocking(std::string id);
  void Unlock(std::string id);
  void Crack(std::string id);

 private:
  void Please(bool subscribe);
  // When a new fight starts, the chest from an earlier one stops counting as the last issued.
  void OnBattleStarted() { _lastIssued = nullptr; }
  void OnGameStopped(model::StopArgs);
  void UpdateNotification();
  void Remove(const std::string& id);
  // The cost is used for a crack; Unlock passes 0.
  void Send(const model::PendingChest& chest, std::shared_ptr<const config::ArenaChestEntry> entry,
            bool cracked, std::int32_t cost);
  void IssueLoot(const model::PendingChest& chest, const config::ArenaChestEntry& entry, bool cracked,
                 const std::vector<config::LootData>& loot);

  // Oldest first, without the special chest. StartUnlocking changes its elements in place.
  std::vector<model::PendingChest> _placed;
  std::shared_ptr<const model::PendingChest> _special;
  // Shares the object Restore received, not the copy in _placed, so an end time set by
  // StartUnlocking does not show here.
  std::shared_ptr<const model::PendingChest> _lastIssued;
};

}  // namespace orvik::features::arena
