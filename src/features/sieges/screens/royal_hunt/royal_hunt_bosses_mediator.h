// The royal hunt's bosses of one lair: the current boss and the two after it, the summons left, and
// the countdowns to the week's summoning end and the lair battle; the holding clan's Leader or Admin
// summons the current boss, joins its siege or opens the lair siege screen on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"

namespace orvik::config {
class IBattlerConfig;
class ILairSiegeConfig;
class IRoyalHuntConfig;
struct LairSiegeBossEntry;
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
class IHeroFrameRegistry;
class IRealmEntitiesController;
class IRealmsController;
class IUserProfile;
struct LairPrivateData;
struct RealmEntityData;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::sieges {

class ILairSiegeUIMediator;
class INetworkingLairSiegeRequests;
class RoyalHuntMediator;
class RoyalHuntView;

class RoyalHuntBossesMediator final : public framework::IDependent, public generic::Tracked {
 public:
  // The longest the bosses wait for the lair's fresh read.
  static constexpr float ReadWaitSeconds = 30;

  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(INetworkingLairSiegeRequests, LairSiegeRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ILairSiegeUIMediator, LairSiegeUIMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IUserProfile, UserProfile);

  explicit RoyalHuntBossesMediator(RoyalHuntMediator* mainMediator) : _main(mainMediator) {}

  void OnInjected() override {}

  void Please(RoyalHuntView* view, bool subscribe);
  // Fills the bosses panel for the lair.
  void UpdateView(const model::RealmEntityData* lair);
  // A clan's Leader or Admin that the clan has confirmed.
  bool HasRights() const;

  void OnBossesClicked();
  void OnBossClicked(std::int32_t index);

 private:
  std::tuple<generic::DateTime, generic::DateTime, generic::DateTime> GetTimers() const;
  void SetBoss(const model::LairPrivateData& lair, const config::LairSiegeBossEntry* boss, std::size_t index,
               std::int32_t level);
  generic::Steps ReadRoutine(model::MissionId lair);
  generic::Steps SummonRoutine(model::MissionId lair);
  generic::Steps JoinRoutine(model::MissionId lair, std::string siegeId);
  generic::Steps ShowRoutine(model::MissionId lair, std::string siegeId);
  void OpenLairSiege(const model::MissionId& lair);
  std::string Text(const char* key) const;

  RoyalHuntMediator* _main;
  RoyalHuntView* _view = nullptr;
};

}  // namespace orvik::features::sieges
