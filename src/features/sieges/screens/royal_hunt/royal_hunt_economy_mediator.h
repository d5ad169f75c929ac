// The royal hunt's economy of one lair: its level and experience, fed once a realm day with bottles
// or void shards by the holding clan, and which of the lair's controls its visitor sees.
#pragma once

#include <cstdint>
#include <optional>

#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"

namespace orvik::config {
class ILootConfig;
class IRoyalHuntConfig;
}  // namespace orvik::config
namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class ILootHelper;
class IRealmEntitiesController;
class IRealmsController;
class IUserProfile;
struct LairPrivateData;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::sieges {

class RoyalHuntMediator;
}  // namespace orvik::features::sieges
namespace orvik::net {
class IRequestController;
}
namespace orvik::features::realms {
class INetworkingRealmRequests;
}
namespace orvik::features::sieges {

class RoyalHuntEconomyMediator final : public framework::IDependent, public generic::Tracked {
 public:
  // The lair actions that feed it: the upgrade's own numbers for bottles and for void shards, which
  // the void shards' loot id does not match.
  static constexpr std::int32_t UpgradeBottles = 10;
  static constexpr std::int32_t UpgradeVoid = 75;
  static constexpr std::int32_t Destroy = 4;
  static constexpr std::int32_t Portal = 7;
  // A lair read longer ago than this is read again before its economy opens.
  static constexpr double FreshSeconds = 5 * 60;
  static constexpr float ReadWaitSeconds = 30;

  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(realms::INetworkingRealmRequests, RealmRequests);
  DEPENDENCY(net::IRequestController, RequestController);

  explicit RoyalHuntEconomyMediator(RoyalHuntMediator* mainMediator) : _main(mainMediator) {}

  void OnInjected() override {}

  void Please(RoyalHuntView* view, bool subscribe);
  // Once a realm day: the lair was last fed before the realm's day began.
  bool CanUpgrade(const model::LairPrivateData* lair) const;
  std::optional<RoyalHuntEconomyRoot::Data> GetEconomyData(std::int32_t lairIndex) const;
  RoyalHuntView::BlockStates GetBlockStates(std::int32_t lairIndex) const;

  void OnEconomyClicked();
  void OnLairUpgrade(RoyalHuntEconomyRoot::Currency currency);
  // The lair's timeline, fetched and shown from the economy.
  void OnHistoryClicked();
  // The portal asks once before it is built; the ruin asks twice.
  void OnBuildPortalConfirm();
  void OnBuildPortal();
  void OnDestroyLair();

 private:
  generic::Steps ReadRoutine(model::MissionId lair);
  generic::Steps HistoryRoutine(model::MissionId lair);
  generic::Steps UpgradeRoutine(std::int32_t price, std::int32_t lootId, std::int32_t action);
  generic::Steps DestroyRoutine();
  void ShowMessage(const char* key);
  std::string Text(const char* key) const;

  RoyalHuntMediator* _main;
  RoyalHuntView* _view = nullptr;
};

}  // namespace orvik::features::sieges
