// Drives the chest row, the special chest and the chest popup of the clan arena screen for the arena
// screen's mediator: what each chest shows, and the unlock, collect and crack asked of the chests'
// controller through its events, with the prize shown once the chest has given it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/clans/chest_info.h"
#include "model/events/ads_events.h"
#include "model/events/event_groups.h"
#include "model/records/server_records.h"

namespace orvik::config {
class IClanArenaConfig;
class IPVPItemsConfig;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::model {
class IDateTimeProvider;
class IInfluenceController;
class IIssuedLootCollection;
class ILootDescriber;
class IMagicBottlesHelper;
class IPendingChestsController;
}  // namespace orvik::model

namespace orvik::features::arena {

class ClanArenaUIView;

class ClanArenaChestsUIMediator final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr const char* PrizeSound = "common_good_stuff_issued";
  // The slots the row keeps filled, empty ones included.
  static constexpr std::size_t MinSlots = 3;

  DEPENDENCY(framework::INotifier<model::IAdsEvent>, AdsNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, SoundNotifier);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::IPendingChestsController, PendingChestsController);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void Please(ClanArenaUIView* view, bool subscribe);
  void Setup();
  // Each frame, from the screen's routine.
  void UpdateTimers(float deltaTime);

  std::vector<std::optional<model::ChestInfo>> GetChestInfos() const;
  model::ChestInfo GetChestInfo(const model::PendingChest& chest) const;
  const std::optional<std::string>& SelectedChestID() const { return _selectedChestId; }
  std::int32_t SpecialProgress() const { return _specialProgress; }
  float SpecialProgressAlpha() const { return _specialProgressAlpha; }
  float SpecialProgressOpening() const { return _specialProgressOpening; }

  void OnChestClick(std::int32_t index);
  void OnChestButtonClick();
  void OnChestCancelButtonClick();
  void OnSpecialChestClick();

 private:
  void ShowChestInfo(const model::PendingChest* chest);
  void OpenChest(const model::ChestInfo& info);
  void CrackChest(const model::ChestInfo& info);
  void UnlockChest(const model::ChestInfo& info);
  void ShowLootPopup(std::int32_t configId, bool cracked, model::IIssuedLootCollection* loot);
  void HidePopup();
  bool AnyUnlockingAhead() const;
  std::int64_t InfluencePoints() const;

  ClanArenaUIView* _view = nullptr;
  std::optional<std::string> _selectedChestId;
  std::int32_t _specialProgress = 0;
  float _specialProgressAlpha = 1;
  float _specialProgressOpening = 0;
  std::int32_t _specialChestWins = 0;
};

}  // namespace orvik::features::arena
